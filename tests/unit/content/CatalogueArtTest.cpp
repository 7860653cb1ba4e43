/*
 * Walks the skin, theme, award and sound catalogues and checks that the assets they name can be
 * found or loaded. The suite first points the resource lookup at the shipped and the generated
 * assets and registers the component types, which the skin models need in order to load. Skins get
 * the closest look: their models must fit the ball they are put on, and their textures and icons
 * must not repeat. Icon and sound checks gather the missing names and report them together, so one
 * run shows the whole list.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "game/progress/AwardSetting.h"
#include "game/progress/SkinSetting.h"
#include "game/progress/ThemeSetting.h"
#include "game/sound/SoundTemplate.h"
#include "tests/support/ResetGame.h"

namespace tw::game {
namespace {

/// Every picture and model the catalogues name must ship: a missing one shows as a
/// blank tile or an invisible ball only when a player reaches it.
class CatalogueArtTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The generated folder is the fallback root,
    // for files not found under the test assets.
    static void SetUpTestSuite() {
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
        Resources::SetFallbackRoots({TW_GENERATED_ASSETS_DIR});
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterAudioComponents();
    }

    // Built anew for each test, as the catalogues are reached through shared instances.
    tw::test::FreshGameState m_freshState;
};

// Gathers the icons of the five award lists and of the single login replacement. An award of type
// Skin shows the icon of its skin, so its own Icon field is passed over. Empty names are kept, so
// the caller can report them.
std::vector<std::string> AwardIcons() {
    const AwardSetting& awards = AwardSetting::Instance();
    std::vector<std::string> icons;
    for (const auto* list :
         {&awards.Turntable_Coin, &awards.Turntable_Skin, &awards.LoginAward, &awards.Key_Coin, &awards.Key_Skin}) {
        for (const AwardConfig& award : *list) {
            icons.push_back(award.AwardType == EAwarType::Skin ? award.Skin.Icon : award.Icon);
        }
    }
    const AwardConfig& replace = AwardSetting::Instance().LoginSkinReplace;
    icons.push_back(replace.AwardType == EAwarType::Skin ? replace.Skin.Icon : replace.Icon);
    return icons;
}

TEST_F(CatalogueArtTest, CataloguesAreLoaded) {
    // The exact counts keep the loops in the other tests from passing on an empty catalogue. They
    // have to be changed together with the number of skins or themes.
    EXPECT_EQ(SkinSetting::Instance().Skins().size(), 36u);
    EXPECT_EQ(ThemeSetting::Instance().themes.size(), 9u);
    EXPECT_FALSE(AwardSetting::Instance().Turntable_Coin.empty());
}

TEST_F(CatalogueArtTest, EverySkinModelLoadsAsALookWithoutPhysics) {
    // Lives across all skins, so a texture used by an earlier model is noticed in a later one.
    std::set<std::string> textures;
    for (const SkinConfig& skin : SkinSetting::Instance().Skins()) {
        SCOPED_TRACE(skin.Key);
        const Result<const Template*> model = Resources::TryLoadTemplate(skin.Prefab);
        // Fatal, because the model is dereferenced next: the first skin that fails to load ends
        // the test, and the trace names its key.
        ASSERT_TRUE(model) << model.error();
        const GameObject& root = (*model)->root();
        // The ball the model is put under brings the collider and the body.
        EXPECT_EQ(root.GetComponentInChildren<Collider>(GameObject::Inactive::Include), nullptr);
        EXPECT_EQ(root.GetComponentInChildren<Rigidbody>(GameObject::Inactive::Include), nullptr);
        // Looks at the root alone, so the sphere has to sit there and not on a child.
        const MeshRenderer* ball = root.GetComponent<MeshRenderer>();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->mesh(), "Sphere");
        EXPECT_EQ(root.transform().localScale(), Vector3{1.0f}) << "the sphere must match the ball's collider";
        for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(GameObject::Inactive::Include)) {
            const std::string& texture = renderer->material().mainTexture();
            // A renderer without a texture has no file to look for and is not compared with the
            // others.
            if (texture.empty()) continue;
            EXPECT_TRUE(Resources::Exists(texture, "png")) << texture;
            // insert reports false for a name already in the set. Each texture may therefore
            // appear on one renderer only, counting those within one model as well.
            EXPECT_TRUE(textures.insert(texture).second) << texture << " is worn by two skins";
        }
    }
}

TEST_F(CatalogueArtTest, EveryIconTheCataloguesNameIsAPicture) {
    std::vector<std::string> icons;
    for (const SkinConfig& skin : SkinSetting::Instance().Skins()) icons.push_back(skin.Icon);
    for (const ThemeConfig& theme : ThemeSetting::Instance().themes) icons.push_back(theme.Icon);
    // Moving out of the strings is fine because the loop keeps the returned vector alive and
    // nobody else uses it.
    for (std::string& icon : AwardIcons()) icons.push_back(std::move(icon));
    std::ostringstream missing;
    for (const std::string& icon : icons) {
        // An empty name counts as missing too; the quotes make it visible in the message as ''.
        if (icon.empty() || !Resources::Exists(icon, "png")) missing << " '" << icon << "'";
    }
    EXPECT_EQ(missing.str(), "");
}

TEST_F(CatalogueArtTest, EverySkinHasItsOwnIcon) {
    std::set<std::string> icons;
    for (const SkinConfig& skin : SkinSetting::Instance().Skins()) {
        // Compares the icon names only, so two files with different names but the same picture
        // would pass.
        EXPECT_TRUE(icons.insert(skin.Icon).second) << skin.Key << " shares " << skin.Icon;
    }
}

TEST_F(CatalogueArtTest, EverySoundClipIsAWave) {
    std::ostringstream missing;
    for (const SoundTemplate& row : SoundTemplate::All()) {
        std::istringstream names(row.Name);
        // A row can name several clips separated by colons: "a:b" is checked as Audio/a and
        // Audio/b. An empty Name gives no clip to check.
        for (std::string clip; std::getline(names, clip, ':');) {
            if (!Resources::Exists("Audio/" + clip, "wav")) missing << ' ' << row.key << " -> Audio/" << clip;
        }
    }
    EXPECT_EQ(missing.str(), "");
}

}  // namespace
}  // namespace tw::game
