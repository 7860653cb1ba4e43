/*
 * Forwards each static call to the clock of the current Runtime and keeps no state of its own, so
 * a Runtime must exist before any of them is used. SetTimeScale is the one call that changes the
 * clock; the others only read it.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace tw {

float Time::deltaTime() { return Runtime::Current().clock().deltaTime(); }
float Time::unscaledDeltaTime() { return Runtime::Current().clock().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return Runtime::Current().clock().fixedDeltaTime(); }
float Time::fixedUnscaledDeltaTime() { return Runtime::Current().clock().fixedUnscaledDeltaTime(); }
double Time::time() { return Runtime::Current().clock().time(); }
double Time::unscaledTime() { return Runtime::Current().clock().unscaledTime(); }
double Time::realtimeSinceStartup() { return Runtime::Current().clock().realtimeSinceStartup(); }
uint64_t Time::frameCount() { return Runtime::Current().clock().frameCount(); }
float Time::timeScale() { return Runtime::Current().clock().timeScale(); }
void Time::SetTimeScale(float scale) { Runtime::Current().clock().SetTimeScale(scale); }

}  // namespace tw
