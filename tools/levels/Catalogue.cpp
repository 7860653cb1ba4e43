/*
 * Turns a folder of level sources into numbered, built levels, then compares the results with the
 * asset files on disk or writes them there. Building gathers failures as text instead of stopping,
 * so one run reports every source that fails. Writing refuses a catalogue that holds errors, while
 * the staleness check only reads. Both compare whole file contents, so a file whose text already
 * matches is neither rewritten nor reported.
 */
#include "tools/levels/Catalogue.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <sstream>
#include <stdexcept>

namespace tw::levels {

namespace {

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened gives nullopt, which differs from an empty file.
std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

/// Writes beside the target and renames over it, so a failed build leaves the old file.
void WriteWhole(const std::string& path, const std::string& text) {
    const std::string aside = path + ".new";
    {
        std::ofstream stream(aside, std::ios::binary | std::ios::trunc);
        stream << text;
        // Flushing pushes buffered bytes out before the check, so a write that fails late still
        // throws. The inner scope then closes the stream before the rename.
        stream.flush();
        if (!stream) throw std::runtime_error(aside + ": could not be written");
    }
    std::filesystem::rename(aside, path);
}

/// The number in a built template's name, "Level_012.json"; nothing for other files.
std::optional<int> LevelFileNumber(const std::string& name) {
    constexpr std::string_view kPrefix = "Level_";
    constexpr std::string_view kSuffix = ".json";
    // The length test comes first: it fixes the name at 14 characters, so the suffix subtraction
    // cannot wrap, and "Level_012.json.new" is turned away.
    if (name.size() != kPrefix.size() + 3 + kSuffix.size() || name.rfind(kPrefix, 0) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return std::nullopt;
    }
    const std::string digits = name.substr(kPrefix.size(), 3);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(digits);
}

}  // namespace

BuiltCatalogue BuildCatalogue(const std::string& sourcesFolder) {
    BuiltCatalogue catalogue;
    std::vector<std::string> paths;
    try {
        paths = ListLevelSources(sourcesFolder);
    } catch (const std::exception& error) {
        catalogue.errors.push_back(error.what());
        return catalogue;
    }
    if (paths.empty()) catalogue.errors.push_back(sourcesFolder + ": no level sources");
    for (const std::string& path : paths) {
        try {
            SourcedLevel level;
            level.source = ReadLevelSource(path);
            // Numbers follow the levels built so far, not the sources read: if the second of three
            // sources fails, the third is built as level 2. WriteCatalogue throws on such a
            // catalogue, so the shifted numbers never reach the disk.
            level.built = BuildLevel(*level.source, static_cast<int>(catalogue.levels.size()) + 1);
            catalogue.levels.push_back(std::move(level));
        } catch (const std::exception& error) {
            catalogue.errors.push_back(error.what());
        }
    }
    return catalogue;
}

std::string TemplatePath(const std::string& assetsFolder, const BuiltLevel& level) {
    return (std::filesystem::path(assetsFolder) / "Levels" / (level.name + ".json")).generic_string();
}

std::string CataloguePath(const std::string& assetsFolder) {
    return (std::filesystem::path(assetsFolder) / "Level Setting.json").generic_string();
}

int WriteCatalogue(const BuiltCatalogue& catalogue, const std::string& assetsFolder) {
    if (!catalogue.errors.empty()) throw std::logic_error("a catalogue with errors is not written");
    // Must come before the writes, and it also lets the directory walk below open the folder when
    // there are no levels.
    std::filesystem::create_directories(std::filesystem::path(assetsFolder) / "Levels");
    int changed = 0;
    auto update = [&changed](const std::string& path, const std::string& text) {
        // An optional without a value equals no string, so an absent file is written even when its
        // text would be empty.
        if (ReadWhole(path) == text) return;
        WriteWhole(path, text);
        ++changed;
    };
    std::vector<BuiltLevel> built;
    for (const SourcedLevel& level : catalogue.levels) {
        update(TemplatePath(assetsFolder, level.built), level.built.templateText);
        built.push_back(level.built);
    }
    update(CataloguePath(assetsFolder), CatalogueText(built));

    // Templates of levels past the end of the catalogue would only mislead.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(assetsFolder) / "Levels")) {
        const std::optional<int> number = LevelFileNumber(entry.path().filename().string());
        // With 40 levels built, "Level_040.json" stays and "Level_041.json" goes. Removals count
        // as changes too.
        if (number && *number > static_cast<int>(built.size())) {
            std::filesystem::remove(entry.path());
            ++changed;
        }
    }
    return changed;
}

std::vector<std::string> StaleFiles(const BuiltCatalogue& catalogue, const std::string& assetsFolder) {
    std::vector<std::string> stale;
    std::vector<BuiltLevel> built;
    for (const SourcedLevel& level : catalogue.levels) {
        const std::string path = TemplatePath(assetsFolder, level.built);
        // A template that cannot be read compares unequal as well, so it is listed with the same
        // wording as one that differs.
        if (ReadWhole(path) != level.built.templateText) {
            stale.push_back(path + ": differs from what " + level.source->path + " builds");
        }
        built.push_back(level.built);
    }
    const std::string path = CataloguePath(assetsFolder);
    if (ReadWhole(path) != CatalogueText(built)) stale.push_back(path + ": differs from what the sources build");
    return stale;
}

}  // namespace tw::levels
