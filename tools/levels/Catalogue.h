#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tools/levels/LevelBuilder.h"
#include "tools/levels/LevelSource.h"

namespace tw::levels {

struct SourcedLevel {
    std::shared_ptr<const LevelSource> source;
    BuiltLevel built;
};

struct BuiltCatalogue {
    std::vector<SourcedLevel> levels;
    /// One line per source that could not be read or built ("file:line:col: ...").
    std::vector<std::string> errors;
};

/// Reads and builds every source in `sourcesFolder` (see ListLevelSources).
BuiltCatalogue BuildCatalogue(const std::string& sourcesFolder);

/// The template file of a built level below the assets folder.
std::string TemplatePath(const std::string& assetsFolder, const BuiltLevel& level);
/// The catalogue file below the assets folder.
std::string CataloguePath(const std::string& assetsFolder);

/// Writes every level's template and the catalogue into `assetsFolder`, each file
/// replaced whole (written aside, then renamed), and removes templates of levels no
/// longer in the catalogue. Answers how many files changed.
int WriteCatalogue(const BuiltCatalogue& catalogue, const std::string& assetsFolder);

/// The files that differ from what the sources build, one line each.
std::vector<std::string> StaleFiles(const BuiltCatalogue& catalogue, const std::string& assetsFolder);

}  // namespace tw::levels
