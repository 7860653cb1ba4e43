#pragma once
#include <string>
#include <vector>

#include "tools/levels/Catalogue.h"

namespace tw::levels {

/// Makes `folder` an assets folder whose catalogue holds only `level` (as its first
/// level, so a fresh game starts on it): a copy of `assetsFolder` with its levels
/// replaced. Throws std::runtime_error when the copy cannot be made.
void PrepareLevelPreview(const std::string& assetsFolder, const SourcedLevel& level, const std::string& folder);

/// Runs `program` with `arguments` and waits; answers its exit status (127 when it
/// could not be started).
int RunProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace tw::levels
