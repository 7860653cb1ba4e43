#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/awards-odds/AwardOdds.h"

namespace tw::awards {

/// The draws' tables and the login cycle as Markdown, the way docs/awards.md shows them.
std::string OddsMarkdown(const std::vector<ListOdds>& lists, const std::vector<LoginDay>& login, uint64_t seed);

}  // namespace tw::awards
