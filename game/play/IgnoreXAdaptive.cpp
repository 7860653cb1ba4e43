/*
 * Moves a panel's upper offset on notched phones, and only once an installed probe reports a
 * window manager.
 */
#include "game/play/IgnoreXAdaptive.h"

#include "engine/core/GameObject.h"
#include "game/play/SceneryWidgets.h"
#include "game/progress/TUtility.h"

namespace tw::game {

namespace {
// A function-local static is built on first use, so a probe can be installed even during static
// initialisation.
std::function<bool()>& WindowManagerProbe() {
    static std::function<bool()> probe;
    return probe;
}
}  // namespace

void IgnoreXAdaptive::SetWindowManagerProbe(std::function<bool()> probe) { WindowManagerProbe() = std::move(probe); }

void IgnoreXAdaptive::Start() {
    if (!TUtility::IsIphoneXSeries()) return;
    const auto& probe = WindowManagerProbe();
    if (!probe || !probe()) return;
    if (auto* rect = gameObject().GetComponent<InterfaceRect>()) rect->SetOffsetMax(kNotchOffsetMax);
}

}  // namespace tw::game
