#pragma once
#include <string>
#include <vector>

#include "tools/levels/Arrangements.h"
#include "tools/levels/LevelSource.h"

namespace tw::levels {

/// One level in the plain form the game reads.
struct BuiltLevel {
    int number = 0;
    /// "Level_012": the template's file name and, under "Levels/", its resource name.
    std::string name;
    /// The template file's text.
    std::string templateText;
    /// The level's entry in the catalogue "Level Setting", as one line of JSON.
    std::string catalogueEntry;
    int dominoes = 0;
};

/// The template resource of the level with catalogue number `number` ("Levels/Level_012").
std::string LevelResourceName(int number);

/// Where every domino of `source` goes, in the order the template lists them.
std::vector<Placement> LayDominoes(const LevelSource& source);

/// Lays out every helper of `source` and writes the template and catalogue entry.
BuiltLevel BuildLevel(const LevelSource& source, int number);

/// The text of "Level Setting" listing `levels` in order.
std::string CatalogueText(const std::vector<BuiltLevel>& levels);

/// The level sources in `folder`, in play order. A source is named by its catalogue
/// number and a few words, "012_first_bank_shot.json"; the numbers must run 1, 2, 3...
/// without a gap. Throws std::runtime_error naming the file that breaks the rule.
std::vector<std::string> ListLevelSources(const std::string& folder);

}  // namespace tw::levels
