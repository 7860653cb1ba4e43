// The game's own texts: the catalogue is complete, every text has both languages and
// the interface's fonts can draw every character of them and of the window templates.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/text/Utf8.h"
#include "engine/ui/UiResources.h"
#include "game/localization/LocalizationSetting.h"
#include "game/progress/LevelSetting.h"
#include "game/progress/SkinSetting.h"
#include "tests/unit/localization/LoggedErrors.h"

namespace tw::game {
namespace {

namespace fs = std::filesystem;

// Loads the shipped catalogue anew for each test and keeps a copy of it, next to the interface's
// own font set, so that texts can be compared with what the fonts really hold.
class TextCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
        // Other tests in the process may have loaded a catalogue from a different root; without
        // this the load below could return that one.
        Resources::UnloadAll();
        test::LoggedErrors errors;
        Result<const LocalizationSetting*> loaded =
            Resources::TryLoadConfig<LocalizationSetting>("Localization Setting");
        ASSERT_TRUE(loaded) << loaded.error();
        m_catalogue = **loaded;
        // A listed text that fails to load is logged and skipped, so the load itself succeeds.
        // Only the empty error list shows that nothing was lost.
        EXPECT_EQ(errors.lines(), std::vector<std::string>{}) << "every listed text loads";
    }
    void TearDown() override { Resources::UnloadAll(); }

    /// The characters of `text` that no face of `family`'s chain has.
    std::string Missing(const std::string& text, const std::string& family) {
        // The chain is an ordered set of faces, so a character counts as missing only when none of
        // them can draw it.
        const text::FontChain& chain = m_ui.Chain(family);
        std::string missing;
        for (char32_t point : text::DecodeUtf8(text)) {
            // Control characters such as a line break have no glyph to look for.
            if (point < 0x20) continue;
            if (!m_ui.fonts().FindGlyph(chain, point).missing) continue;
            // Large enough for the space, "U+", the digits and the ending zero: the highest code
            // point, 10FFFF, needs 10 bytes. The character 好 would be reported as " U+597D".
            char code[16];
            std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(point));
            missing += code;
        }
        return missing;
    }

    LocalizationSetting m_catalogue;
    UiResources m_ui;
};

TEST_F(TextCatalogueTest, EveryTextHasBothLanguages) {
    ASSERT_FALSE(m_catalogue.Configs().empty());
    for (const auto& config : m_catalogue.Configs()) {
        EXPECT_FALSE(config->English.empty()) << config->name();
        EXPECT_FALSE(config->Chinese.empty()) << config->name();
        // A number placed into a text would vanish in a language that lacks the "{0}", so the two
        // must agree.
        const bool englishFormats = config->English.find("{0}") != std::string::npos;
        const bool chineseFormats = config->Chinese.find("{0}") != std::string::npos;
        EXPECT_EQ(englishFormats, chineseFormats) << config->name() << ": both languages take the number or neither";
    }
}

TEST_F(TextCatalogueTest, EveryTextAssetIsListedOnce) {
    std::set<std::string> listed;
    for (const auto& config : m_catalogue.Configs()) {
        // insert reports false for a name already in the set, which is how a second listing is
        // found.
        EXPECT_TRUE(listed.insert(config->name()).second) << config->name() << " is listed twice";
    }
    const fs::path folder = fs::path(TW_TEST_ASSETS_DIR) / "Localization";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        // The file name without its extension is the text's id. SetUp makes sure that every listed
        // text has its file, and this loop that every file, in subfolders too, is listed.
        EXPECT_TRUE(listed.contains(entry.path().stem().string())) << entry.path() << " is not in the catalogue";
    }
}

TEST_F(TextCatalogueTest, EveryIdTheGameNamesHasAText) {
    // Gathers ids from three places: this fixed list, the levels' win titles and the skin pages'
    // titles. An id that is newly used elsewhere has to be added to the list by hand to be
    // covered.
    std::vector<std::string> ids = {"1005", "1016", "1030", "1032", "2001", "2004", "2017",
                                    "2018", "2027", "2028", "2029", "2030", "2037"};
    for (const LevelConfig& level : LevelSetting::Instance().levels) {
        // A level may go without a win title, and an empty id would not be found in the catalogue.
        if (!level.WinTitle.empty()) ids.push_back(level.WinTitle);
    }
    for (const SkinPageConfig& page : SkinSetting::Instance().pages) ids.push_back(page.title);
    for (const std::string& id : ids) EXPECT_TRUE(m_catalogue.Dic_Config().contains(id)) << id;
    // These two texts must take a number. One language each is enough, because
    // EveryTextHasBothLanguages requires the other to agree.
    EXPECT_NE(m_catalogue.Dic_Config().at("1005")->English.find("{0}"), std::string::npos);
    EXPECT_NE(m_catalogue.Dic_Config().at("2028")->Chinese.find("{0}"), std::string::npos);
}

TEST_F(TextCatalogueTest, TheGameFontDrawsEveryText) {
    for (const auto& config : m_catalogue.Configs()) {
        for (const std::string* text : {&config->English, &config->Chinese}) {
            EXPECT_EQ(Missing(*text, ""), "") << config->name() << ": " << *text;
        }
    }
}

/// What the window templates say: every "text" with the family its widget names, and
/// every text id a LocalizationText names, each with its place.
struct TemplateTexts {
    // The place is the template's path followed by the keys and indices that lead to the node, for
    // example "Shop.json/children/0", so a failure can be traced to one widget.
    struct Label {
        std::string text;
        std::string family;
        std::string place;
    };
    std::vector<Label> labels;
    std::vector<Label> ids;

    // Walks the document depth first. An object is recorded before its children are visited, and
    // plain values end the walk, as they are neither objects nor arrays.
    void Collect(const nlohmann::json& node, const std::string& where) {
        if (node.is_object()) {
            // A "text" that is not a string is passed over; converting it would throw.
            if (auto text = node.find("text"); text != node.end() && text->is_string()) {
                auto family = node.find("fontFamily");
                labels.push_back({text->get<std::string>(),
                                  family != node.end() && family->is_string() ? family->get<std::string>() : "",
                                  where});
            }
            // Looked up separately from "text", so one widget can add both a label and an id.
            if (auto id = node.find("m_Localization"); id != node.end() && id->is_string()) {
                ids.push_back({id->get<std::string>(), "", where});
            }
            for (const auto& [key, value] : node.items()) Collect(value, where + "/" + key);
        } else if (node.is_array()) {
            for (size_t i = 0; i < node.size(); ++i) Collect(node[i], where + "/" + std::to_string(i));
        }
    }
};

TEST_F(TextCatalogueTest, TheWindowTemplatesShowOnlyTextsTheFontsDrawAndTheCatalogueHolds) {
    TemplateTexts found;
    const fs::path folder = fs::path(TW_TEST_ASSETS_DIR) / "UI";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path());
        // The false turns exceptions off, so a broken template comes back as a discarded value and
        // can be reported with its path.
        const nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << entry.path();
        found.Collect(document, entry.path().string());
    }
    // Without a single label the loop below would pass without having checked anything.
    ASSERT_FALSE(found.labels.empty());
    for (const TemplateTexts::Label& label : found.labels) {
        // Each label is tested against the family its own widget names, since a character found in
        // one family may be missing in another.
        EXPECT_EQ(Missing(label.text, label.family), "") << label.place << ": " << label.text;
    }
    for (const TemplateTexts::Label& id : found.ids) {
        EXPECT_TRUE(m_catalogue.Dic_Config().contains(id.text)) << id.place << ": " << id.text;
    }
}

}  // namespace
}  // namespace tw::game
