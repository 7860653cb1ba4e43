#pragma once
#include <cstdint>
#include <string_view>

namespace tw {

/// Puts the PNG picture at resource path `name` on the window `windowId` (SDL's id)
/// as its icon. Without the picture the window keeps the desktop's default icon, and
/// the reason goes to the diagnostic log.
void SetWindowIcon(uint32_t windowId, std::string_view name);

}  // namespace tw
