/*
 * Loads a template holding a button and two grouped toggles, instantiates it in a fresh world and
 * checks the copy rather than the template. The settings are read first, then what follows from
 * them: the picture the button shows and which toggle stays on with its checkmark.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponents.h"

namespace tw::test {
namespace {

TEST(SelectableTemplate, ACopyReadsItsLooksOperationAndGroup) {
    static const bool registered = (RegisterUiComponents(), true);
    (void)registered;
    Resources::SetRoot(TW_TEST_DATA_DIR);
    Resources::UnloadAll();
    Result<const Template*> loaded = Resources::TryLoadTemplate("UI/Selectables");
    ASSERT_TRUE(loaded) << loaded.error();
    Runtime runtime;
    GameObject& options = runtime.world().Instantiate((*loaded)->root());

    auto& quit = *options.transform().Find("Quit")->gameObject().GetComponent<Button>();
    EXPECT_EQ(quit.HandlerName(), "ButtonEvent_Quit");
    EXPECT_EQ(quit.transition(), Selectable::Transition::PictureSwap);
    EXPECT_EQ(quit.colors().disabled, (Color{1, 0, 0, 1}));
    // No frame runs in this test, so the look has to be refreshed by hand before the image is
    // read.
    quit.RefreshLook();
    const Image& face = *quit.gameObject().GetComponent<Image>();
    EXPECT_EQ(face.picture(), "UI/Grey") << "not interactable, with the disabled picture";
    EXPECT_EQ(face.color(), (Color{1, 1, 1, 1})) << "a picture swap leaves the colour";

    const auto* easy = options.transform().Find("Easy")->gameObject().GetComponent<Toggle>();
    const auto* hard = options.transform().Find("Hard")->gameObject().GetComponent<Toggle>();
    EXPECT_EQ(easy->group(), options.GetComponent<ToggleGroup>());
    // Which of the two wins is left open. Only their difference is checked, and each checkmark is
    // held against its own toggle.
    EXPECT_NE(easy->isOn(), hard->isOn()) << "the group keeps one of the two that were on";
    EXPECT_EQ(options.transform().Find("Easy/Check")->gameObject().activeSelf(), easy->isOn());
    EXPECT_EQ(options.transform().Find("Hard/Check")->gameObject().activeSelf(), hard->isOn());
}

}  // namespace
}  // namespace tw::test
