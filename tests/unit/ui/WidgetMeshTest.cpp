#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiDrawListBuilder.h"
#include "engine/ui/UiResources.h"
#include "UiTree.h"

namespace tw::test {
namespace {

/// A 100x100 unscaled canvas and the widgets' builder; the test pictures' folder is the root.
class WidgetMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(TW_TEST_DATA_DIR);
        Resources::UnloadAll();
        m_canvas = &AddCanvas(world(), "Canvas", {400, 400});
    }
    World& world() { return m_runtime.world(); }
    GameObject& canvasObject() { return m_canvas->gameObject(); }
    template <class T>
    T& Add(const std::string& name, const Placement& at, GameObject* parent = nullptr) {
        RectTransform& rect = AddWidget(world(), parent ? *parent : canvasObject(), name, at);
        return rect.gameObject().AddComponent<T>();
    }
    const UiMesh& Build(const ScreenSize& screen = {{400, 400}, {400, 400}}) {
        return m_builder.Build(world(), screen);
    }

    /// The area the triangles cover, in drawable pixels.
    static float Area(const UiMesh& mesh) {
        float area = 0.0f;
        auto triangle = [](const Vector2& a, const Vector2& b, const Vector2& c) {
            return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        };
        for (size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) {
            const auto& v = mesh.vertices;
            area += triangle(v[i].position, v[i + 1].position, v[i + 2].position) +
                    triangle(v[i].position, v[i + 2].position, v[i + 3].position);
        }
        return area;
    }
    static Rect Bounds(const UiMesh& mesh) {
        Rect bounds{Vector2(1e9f), Vector2(-1e9f)};
        for (const UiVertex& vertex : mesh.vertices) {
            bounds.min = glm::min(bounds.min, vertex.position);
            bounds.max = glm::max(bounds.max, vertex.position);
        }
        return bounds;
    }

    Runtime m_runtime;
    Canvas* m_canvas = nullptr;
    UiResources m_resources;
    UiDrawListBuilder m_builder{m_resources};
};

/// A slice guide's values as shares again.
Vector4 Shares(const uint16_t (&values)[4]) { return Vector4{values[0], values[1], values[2], values[3]} / 65535.0f; }

void ExpectSharesNear(const Vector4& actual, const Vector4& expected) {
    for (int side = 0; side < 4; ++side) EXPECT_NEAR(actual[side], expected[side], 1e-4f) << side;
}

TEST_F(WidgetMeshTest, SlicedPicturesAreOneQuadWhoseCornersKeepTheirSizeAndShrinkTogether) {
    // 40x20 picture, borders 8 left and right, 5 top and bottom, drawn twice as big.
    auto& button = Add<Image>("Button", {.position = {0, 0}, .size = {200, 60}});
    button.SetPicture("UI/Plate40x20");
    button.SetType(Image::Type::Sliced);
    button.SetBorder({8, 5, 8, 5});
    button.SetBorderScale(2.0f);
    button.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    const UiMesh& mesh = Build();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ASSERT_EQ(mesh.batches.size(), 1u);
    EXPECT_EQ(mesh.batches[0].texture.kind, UiTexture::Kind::SlicedPicture);
    EXPECT_EQ(mesh.batches[0].texture.picture, "UI/Plate40x20");
    ExpectNear(mesh.vertices[0].position, {100, 170});
    ExpectNear(mesh.vertices[2].position, {300, 230});
    ExpectNear(mesh.vertices[2].uv, {1, 1});
    for (const UiVertex& vertex : mesh.vertices) {
        EXPECT_EQ(vertex.color, PackedColor(Color{1.0f, 0.5f, 0.25f, 1.0f}));
        EXPECT_EQ(vertex.slice, mesh.vertices[0].slice);
    }
    // Corners of 16x10 pixels meet the middle at the borders' texels.
    ExpectSharesNear(Shares(mesh.vertices[0].slice.edges), {16.0f / 200, 10.0f / 60, 1 - 16.0f / 200, 1 - 10.0f / 60});
    ExpectSharesNear(Shares(mesh.vertices[0].slice.texture), {8.0f / 40, 5.0f / 20, 1 - 8.0f / 40, 1 - 5.0f / 20});

    // 20 units across cannot hold 32 units of borders: both halves shrink to 10, and
    // a middle with no width left is drawn as pieces of their own.
    button.GetComponent<RectTransform>()->SetSizeDelta({20, 60});
    const UiMesh& narrow = Build();
    ASSERT_EQ(narrow.batches.size(), 1u);
    EXPECT_EQ(narrow.batches[0].texture.kind, UiTexture::Kind::Picture);
    ExpectNear(narrow.vertices[2].position, {200, 180});
    ExpectNear(narrow.vertices[2].uv, {8.0f / 40, 5.0f / 20});
    EXPECT_NEAR(Area(narrow), 20 * 60, 0.5f);

    // A bar filled to a quarter is the picture sliced over the quarter.
    button.GetComponent<RectTransform>()->SetSizeDelta({200, 60});
    button.SetType(Image::Type::Filled);
    button.SetFillAmount(0.25f);
    const UiMesh& bar = Build();
    ASSERT_EQ(bar.vertices.size(), 4u);
    EXPECT_EQ(bar.batches[0].texture.kind, UiTexture::Kind::SlicedPicture);
    ExpectNear(bar.vertices[2].position, {150, 230});
    ExpectSharesNear(Shares(bar.vertices[0].slice.edges), {16.0f / 50, 10.0f / 60, 1 - 16.0f / 50, 1 - 10.0f / 60});
}

TEST_F(WidgetMeshTest, FilledImagesCoverTheirShareOfTheRectangle) {
    struct Case {
        Image::FillMethod method;
        float amount;
        float share;
    };
    // Radial shares of a square are exact where the sweep meets a corner or an edge's middle.
    const Case cases[] = {{Image::FillMethod::Horizontal, 0.4f, 0.4f}, {Image::FillMethod::Radial360, 0.125f, 0.125f},
                          {Image::FillMethod::Radial360, 0.5f, 0.5f},  {Image::FillMethod::Radial360, 0.875f, 0.875f},
                          {Image::FillMethod::Radial360, 1.0f, 1.0f},  {Image::FillMethod::Radial360, 0.0f, 0.0f}};
    auto& image = Add<Image>("Fill", {.size = {100, 100}});
    image.SetType(Image::Type::Filled);
    for (const Case& each : cases) {
        image.SetFillMethod(each.method);
        image.SetFillAmount(each.amount);
        EXPECT_NEAR(Area(Build()), 100 * 100 * each.share, 1.0f) << each.amount;
    }
    // A radial quarter starts at twelve o'clock and runs clockwise: the upper-right quarter.
    image.SetFillAmount(0.25f);
    const Rect quarter = Bounds(Build());
    ExpectNear(quarter.min, {200, 200});
    ExpectNear(quarter.max, {250, 250});
    // Horizontal fills from the left and cuts the picture's uv with it.
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(WidgetMeshTest, PreserveAspectFitsThePictureAndNativeSizeTakesItsPixels) {
    auto& image = Add<Image>("Badge", {.size = {100, 100}});
    image.SetPicture("UI/Plate40x20");
    image.SetPreserveAspect(true);
    const Rect fitted = Bounds(Build());
    ExpectNear(fitted.min, {150, 175});
    ExpectNear(fitted.max, {250, 225});
    image.SetNativeSize(m_resources);
    ExpectNear(image.GetComponent<RectTransform>()->sizeDelta(), {40, 20});
    // A picture that is not there draws the plain colour and leaves the size alone.
    image.SetPicture("UI/Nowhere");
    image.SetNativeSize(m_resources);
    ExpectNear(image.GetComponent<RectTransform>()->sizeDelta(), {40, 20});
    EXPECT_EQ(Build().batches[0].texture.kind, UiTexture::Kind::White);
}

TEST_F(WidgetMeshTest, TextIsSetAtTheDrawnPixelSizeInsideItsRectangle) {
    canvasObject().AddComponent<CanvasScaler>().SetReferenceResolution({200, 200});
    auto& label = Add<Text>("Label", {.size = {180, 40}});
    label.SetText("Play 开始游戏");
    label.SetFontSize(20);
    label.SetOutline({0, 0, 0, 1}, 1);
    // 400x400 points over 800x800 pixels: 2 points and 4 pixels a canvas unit.
    const UiMesh& mesh = Build({{400, 400}, {800, 800}});
    EXPECT_EQ(label.drawnPixelSize(), 80);
    ASSERT_FALSE(mesh.empty());
    const Rect ink = Bounds(mesh);
    EXPECT_GE(ink.min.x, 4 * 10.0f - 5);
    EXPECT_LE(ink.max.x, 4 * 190.0f + 5);
    EXPECT_GE(ink.min.y, 4 * 80.0f - 5);
    EXPECT_LE(ink.max.y, 4 * 120.0f + 5);
    for (const UiBatch& batch : mesh.batches) EXPECT_EQ(batch.texture.kind, UiTexture::Kind::OutlinedGlyphPage);
    // One quad a glyph carries the text's colour over the outline's.
    EXPECT_EQ(mesh.vertices.size(), 4u * 8u) << "eight glyphs with ink";
    EXPECT_EQ(mesh.vertices.front().color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(mesh.vertices.back().outline, (Color{0, 0, 0, 1}));

    label.SetBestFit(5, 60);
    label.SetText("A sentence far too long to fit this narrow label at its largest size");
    Build({{400, 400}, {800, 800}});
    EXPECT_LT(label.drawnPixelSize(), 60 * 4);
    EXPECT_GE(label.drawnPixelSize(), 5 * 4);
}

TEST_F(WidgetMeshTest, CanvasesDrawBySortingOrderAndWidgetsParentFirst) {
    Canvas& top = AddCanvas(world(), "Top", {400, 400}, 5);
    auto& over = top.gameObject().AddComponent<Image>();
    over.SetColor({0, 0, 1, 1});
    auto& parent = Add<Image>("Parent", {});
    parent.SetColor({1, 0, 0, 1});
    auto& child = Add<Image>("Child", {}, &parent.gameObject());
    child.SetColor({0, 1, 0, 1});
    auto& sibling = Add<Image>("Sibling", {});
    sibling.SetColor({1, 1, 0, 1});
    auto& group = sibling.gameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    const UiMesh& mesh = Build();
    ASSERT_EQ(mesh.vertices.size(), 4u * 4u);
    // One batch: every plain colour samples the white texture.
    EXPECT_EQ(mesh.batches.size(), 1u);
    EXPECT_EQ(mesh.vertices[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(mesh.vertices[4].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(mesh.vertices[8].color, (Color{1, 1, 0, 0.5f}));
    EXPECT_EQ(mesh.vertices[12].color, (Color{0, 0, 1, 1})) << "the higher order goes last, on top";
    // Hidden objects, disabled widgets and switched-off canvases draw nothing.
    child.SetEnabled(false);
    sibling.gameObject().SetActive(false);
    top.SetEnabled(false);
    EXPECT_EQ(Build().vertices.size(), 4u);
}

TEST_F(WidgetMeshTest, BatchesJoinAcrossWidgetsThatDoNotOverlapAndKeepOverlapsInOrder) {
    // Four panels side by side, each with a label: one run of panels, one of glyphs.
    for (int column = 0; column < 4; ++column) {
        auto& panel = Add<Image>("Panel", {.position = {column * 90.0f - 135.0f, 0}, .size = {80, 40}});
        panel.SetPicture("UI/Plate40x20");
        auto& label = Add<Text>("Label", {.size = {80, 40}}, &panel.gameObject());
        label.SetText(std::to_string(column));
        label.SetFontSize(20);
    }
    const UiMesh& grid = Build();
    ASSERT_EQ(grid.batches.size(), 2u);
    EXPECT_EQ(grid.batches[0].texture.kind, UiTexture::Kind::Picture);
    EXPECT_EQ(grid.batches[1].texture.kind, UiTexture::Kind::GlyphPage);

    // A plate over the first label must stay over it: it cannot join the panels' run.
    auto& cover = Add<Image>("Cover", {.position = {-135, 0}, .size = {30, 30}});
    cover.SetPicture("UI/Plate40x20");
    const UiMesh& covered = Build();
    ASSERT_EQ(covered.batches.size(), 3u);
    EXPECT_EQ(covered.batches[2].texture.kind, UiTexture::Kind::Picture);
    EXPECT_EQ(covered.batches[2].count, 4u);
}

TEST_F(WidgetMeshTest, OnlyChangedWidgetsAreBuiltAgain) {
    auto& label = Add<Text>("Label", {.size = {200, 50}});
    label.SetText("12");
    Add<Image>("Panel", {});
    Build();
    EXPECT_EQ(m_builder.rebuiltCount(), 2);
    Build();
    EXPECT_EQ(m_builder.rebuiltCount(), 0);
    label.SetText("13");
    Build();
    EXPECT_EQ(m_builder.rebuiltCount(), 1);
    label.SetText("13");
    Build();
    EXPECT_EQ(m_builder.rebuiltCount(), 0) << "the same text is no change";
    // A new window size lays everything out again.
    Build({{300, 300}, {300, 300}});
    EXPECT_EQ(m_builder.rebuiltCount(), 2);
    label.GetComponent<RectTransform>()->SetAnchoredPosition({10, 0});
    Build({{300, 300}, {300, 300}});
    EXPECT_EQ(m_builder.rebuiltCount(), 1);
}

TEST_F(WidgetMeshTest, TemplatesNameEveryWidgetField) {
    static const bool registered = (RegisterUiComponents(), true);
    (void)registered;
    Result<const Template*> loaded = Resources::TryLoadTemplate("UI/Widgets");
    ASSERT_TRUE(loaded) << loaded.error();
    GameObject& copy = world().Instantiate((*loaded)->root());
    const auto* timer = copy.transform().Find("Timer")->gameObject().GetComponent<Image>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->picture(), "UI/Plate40x20");
    EXPECT_EQ(timer->type(), Image::Type::Filled);
    EXPECT_EQ(timer->fillMethod(), Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(timer->fillAmount(), 0.6f);
    EXPECT_EQ(timer->border(), Vector4(1, 2, 3, 4));
    EXPECT_TRUE(timer->preserveAspect());
    EXPECT_EQ(timer->color(), (Color{1, 0.5f, 0, 1}));
    const auto* preview = copy.transform().Find("Preview")->gameObject().GetComponent<RawImage>();
    EXPECT_EQ(preview->uvRect(), Vector4(0, 0.5f, 1, 0.5f));
    auto* score = copy.transform().Find("Score")->gameObject().GetComponent<Text>();
    EXPECT_EQ(score->text(), "开始游戏");
    copy.GetComponent<Canvas>()->SetScreen({{400, 400}, {400, 400}});
    const UiMesh& mesh = Build();
    EXPECT_FALSE(mesh.empty());
    // Best fit at most 50 units; shadow, outline and glyphs all drawn.
    EXPECT_LE(score->drawnPixelSize(), 50);
    EXPECT_EQ(mesh.vertices.back().color, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace tw::test
