#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw::resources_internal {

/// " (did you mean 'SphereCollider'?)" when one of `candidates` is a likely
/// misspelling of `word`, else "".
std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace tw::resources_internal
