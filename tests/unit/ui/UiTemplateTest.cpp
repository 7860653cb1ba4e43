/*
 * Checks that interface templates are read in full, copied faithfully and rejected with a useful
 * message when wrong. The first test reads known values from a loaded menu, and the second copies
 * that menu, walks both trees side by side and then lays the copy out on a canvas. The comparison
 * visits the field list of each component type, so a field added to such a list is compared
 * without changes here. The last test checks that errors name the file, the line and the bad word.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UiComponents.h"
#include "UiTree.h"

namespace tw::test {
namespace {

using ::testing::HasSubstr;

/// The keys of the fields that differ between two components of one type.
template <class T>
class FieldDifferences {
public:
    // Keeps references only, so both components must outlive this object.
    FieldDifferences(const T& a, const T& b) : m_a(a), m_b(b) {}
    // Called once for each listed field. `Owner` is separate from T so that a member declared in a
    // base class can be visited too.
    template <class Owner, class Value>
    void operator()(std::string_view key, Value Owner::*member) {
        ++m_compared;
        // Written as a negated == so that a field's type needs no != of its own.
        if (!(m_a.*member == m_b.*member)) m_differing.emplace_back(key);
    }
    int compared() const { return m_compared; }
    const std::vector<std::string>& differing() const { return m_differing; }

private:
    const T& m_a;
    const T& m_b;
    int m_compared = 0;
    std::vector<std::string> m_differing;
};

// Returns false only when `a` is not a T, which lets the caller try the next type. When `b` fails
// to match, the failure is already recorded and the result is true, so the search ends there.
template <class T>
bool CompareAs(const Component& a, const Component& b, const std::string& where) {
    const auto* typedA = dynamic_cast<const T*>(&a);
    if (!typedA) return false;
    const auto* typedB = dynamic_cast<const T*>(&b);
    EXPECT_NE(typedB, nullptr) << where;
    if (!typedB) return true;
    FieldDifferences<T> differences(*typedA, *typedB);
    FieldAccess::List<T>(differences);
    // An empty field list would find no differences and pass, so at least one field must have been
    // compared.
    EXPECT_GT(differences.compared(), 0) << where;
    EXPECT_THAT(differences.differing(), ::testing::IsEmpty()) << where;
    return true;
}

// Walks both trees in step, pairing components and children by index, so their order must match as
// well.
void ExpectSameTree(const GameObject& original, const GameObject& copy) {
    const std::string where = original.name();
    EXPECT_EQ(copy.name(), original.name());
    EXPECT_EQ(copy.transform().localRotation(), original.transform().localRotation()) << where;
    EXPECT_EQ(copy.transform().localScale(), original.transform().localScale()) << where;
    // A failed ASSERT returns from this call alone, which keeps the loop from indexing past the
    // shorter list. The calls further up carry on with the siblings.
    ASSERT_EQ(copy.components().size(), original.components().size()) << where;
    for (size_t i = 0; i < original.components().size(); ++i) {
        const Component& a = *original.components()[i];
        const Component& b = *copy.components()[i];
        const std::string component = where + " " + std::string(a.TypeName());
        EXPECT_EQ(a.enabled(), b.enabled()) << component;
        // The chain stops at the first type that fits. A component type used in the template but
        // absent here makes `known` false and fails, so a new type has to be added to the chain.
        const bool known = CompareAs<RectTransform>(a, b, component) || CompareAs<Canvas>(a, b, component) ||
                           CompareAs<CanvasScaler>(a, b, component) || CompareAs<CanvasGroup>(a, b, component) ||
                           CompareAs<GridLayoutGroup>(a, b, component) ||
                           CompareAs<HorizontalLayoutGroup>(a, b, component);
        EXPECT_TRUE(known) << component;
    }
    ASSERT_EQ(copy.transform().childCount(), original.transform().childCount()) << where;
    for (int i = 0; i < original.transform().childCount(); ++i) {
        ExpectSameTree(original.transform().GetChild(i)->gameObject(), copy.transform().GetChild(i)->gameObject());
    }
}

class UiTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = (RegisterUiComponents(), true);
        (void)registered;
        Resources::SetRoot(TW_TEST_DATA_DIR);
        Resources::UnloadAll();
    }
};

TEST_F(UiTemplateTest, ReadsEveryFieldOfNestedWidgets) {
    Result<const Template*> loaded = Resources::TryLoadTemplate("UI/Menu");
    ASSERT_TRUE(loaded) << loaded.error();
    const GameObject& menu = (*loaded)->root();

    const auto* canvas = menu.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 3);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(menu.GetComponent<CanvasScaler>()->referenceResolution(), Vector2(720, 1280));
    EXPECT_EQ(menu.GetComponent<RectTransform>()->pivot(), Vector2(0, 0));
    const auto* group = menu.GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksPointer());

    const GameObject& frame = menu.transform().Find("Frame")->gameObject();
    const auto* frameRect = frame.GetComponent<RectTransform>();
    EXPECT_EQ(frameRect->anchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(frameRect->anchorMax(), Vector2(0.9f, 0.8f));
    EXPECT_EQ(frameRect->pivot(), Vector2(0.25f, 0.75f));
    EXPECT_EQ(frameRect->anchoredPosition(), Vector2(12, -34));
    EXPECT_EQ(frameRect->sizeDelta(), Vector2(-56, 78));
    const auto* grid = frame.GetComponent<GridLayoutGroup>();
    // Four different numbers, so sides read in the wrong order would show.
    EXPECT_EQ(grid->padding(), (Padding{1, 2, 3, 4}));
    EXPECT_EQ(grid->childAlignment(), Alignment::LowerCenter);
    EXPECT_EQ(grid->cellSize(), Vector2(150, 160));
    EXPECT_EQ(grid->spacing(), Vector2(5, 6));
    EXPECT_EQ(grid->startCorner(), GridLayoutGroup::Corner::LowerRight);
    EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount(), 3);

    const GameObject& row = frame.transform().Find("Row")->gameObject();
    const auto* horizontal = row.GetComponent<HorizontalLayoutGroup>();
    EXPECT_FLOAT_EQ(horizontal->spacing(), 7.5f);
    EXPECT_EQ(horizontal->childAlignment(), Alignment::MiddleRight);
    EXPECT_EQ(horizontal->padding(), (Padding{9, 0, 0, 0}));
    EXPECT_FALSE(horizontal->enabled());
    const auto* icon = row.transform().Find("Icon")->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(icon->sizeDelta(), Vector2(64, 64));
    EXPECT_EQ(icon->anchorMin(), Vector2(0.5f, 0.5f)) << "an absent key keeps the default";
}

TEST_F(UiTemplateTest, ACopyKeepsEveryFieldAndLaysOutLikeTheOriginal) {
    Result<const Template*> loaded = Resources::TryLoadTemplate("UI/Menu");
    ASSERT_TRUE(loaded) << loaded.error();
    Runtime runtime;
    GameObject& copy = runtime.world().Instantiate((*loaded)->root());
    ExpectSameTree((*loaded)->root(), copy);

    // The copy is a live layout: the frame sits where its settings put it on the canvas.
    copy.GetComponent<Canvas>()->SetScreen({{720, 1280}, {720, 1280}});
    // The screen has the scaler's reference size, 720x1280, so canvas units and window points
    // agree in the sums below.
    const RectTransform& frame = *copy.transform().Find("Frame")->gameObject().GetComponent<RectTransform>();
    // The anchors span 0.8 of the width and 0.6 of the height: 576 - 56 = 520 wide and 768 + 78 =
    // 846 high.
    ExpectNear(frame.rect().size(), {720 * 0.8f - 56, 1280 * 0.6f + 78});
    // A widget's local origin is its pivot, so this maps the pivot to the canvas.
    const Vector2 pivotOnCanvas = frame.localToCanvas().Apply({0, 0});
    // The lower left of the anchor box, plus the pivot's share of that box, plus the anchored
    // position: (72 + 144 + 12, 256 + 576 - 34) = (228, 798). It counts from the canvas's lower
    // left corner because the root's pivot is (0, 0).
    ExpectNear(pivotOnCanvas, Vector2(72, 256) + Vector2(576, 768) * Vector2(0.25f, 0.75f) + Vector2(12, -34));
}

TEST_F(UiTemplateTest, AKeyTheFieldListLacksOrABadNameIsALocatedError) {
    Result<const Template*> typo = Resources::TryLoadTemplate("UI/Typo");
    ASSERT_FALSE(typo);
    EXPECT_THAT(typo.error(), HasSubstr("UI/Typo.json:3:"));
    EXPECT_THAT(typo.error(), HasSubstr("'anchorMn'"));
    // Besides the misspelt key, the message has to offer the one that was probably meant.
    EXPECT_THAT(typo.error(), HasSubstr("'anchorMin'"));

    Result<const Template*> corner = Resources::TryLoadTemplate("UI/BadCorner");
    ASSERT_FALSE(corner);
    EXPECT_THAT(corner.error(), HasSubstr("UI/BadCorner.json:4:"));
    EXPECT_THAT(corner.error(), HasSubstr("TopLeft"));
}

}  // namespace
}  // namespace tw::test
