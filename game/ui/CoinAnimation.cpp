#include "game/ui/CoinAnimation.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace tw::game {

void CoinAnimation::Play(Vector2 startLocal, Vector2 endLocal, std::function<void()> onEnd) {
    // Every flight reseeds the one shared generator, which later draws elsewhere follow.
    Random::Seed(static_cast<uint64_t>(std::floor(Time::realtimeSinceStartup() * 100.0)));
    OnEnd = std::move(onEnd);
    const Vector2 start = startLocal + Random::insideUnitCircle() * CircleRange;
    PlaceAt(start);
    StartRoutine(Fly(start, endLocal));
}

tw::Routine CoinAnimation::Fly(Vector2 start, Vector2 end) {
    // Counted on the fixed step each frame, so the flight keeps pace with the count.
    float time = 0.0f;
    while (time < Duration) {
        PlaceAt(start + (end - start) * (time / Duration));
        time += Time::fixedDeltaTime();
        co_await NextFrame{};
    }
    if (std::function<void()> arrived = std::exchange(OnEnd, nullptr)) arrived();
    tw::Destroy(gameObject());
}

void CoinAnimation::PlaceAt(Vector2 local) {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) {
        transform().SetLocalPosition(Vector3{local, 0.0f});
        return;
    }
    // Anchored at the parent's pivot, the anchored position is the point in the
    // parent's local space.
    const RectTransform* parent = rect->parentRect();
    const Vector2 pivot = parent ? parent->pivot() : Vector2{0.5f};
    rect->SetAnchors(pivot, pivot);
    rect->SetAnchoredPosition(local);
}

}  // namespace tw::game
