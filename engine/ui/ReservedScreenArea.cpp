/*
 * Keeps the reserved strips in one process-wide value and, each LateUpdate, turns them into
 * vertical offsets of the object's RectTransform.
 */
#include "engine/ui/ReservedScreenArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tw {

namespace {
// Process-wide like the screen's size: there is one window.
ReservedScreenArea g_reserved;
}  // namespace

ReservedScreenArea ReservedScreenArea::Current() { return g_reserved; }

void ReservedScreenArea::Set(const ReservedScreenArea& area) { g_reserved = area; }

void ReservedAreaInset::LateUpdate() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    auto* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!rect || !canvas) return;
    const float pointsPerUnit = canvas->rootCanvas().scale().pointsPerUnit;
    // Guards the divisions below; the offsets stay as they were.
    if (pointsPerUnit <= 0.0f) return;
    const ReservedScreenArea area = ReservedScreenArea::Current();
    // Horizontal offsets are passed back unchanged. At 2 points per unit, a 100-point bottom strip
    // lifts the lower edge to 50; the top is negated because +y is up.
    rect->SetOffsetMin({rect->offsetMin().x, area.bottom / pointsPerUnit});
    rect->SetOffsetMax({rect->offsetMax().x, -area.top / pointsPerUnit});
}

}  // namespace tw
