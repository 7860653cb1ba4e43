#include "game/screens/UIGameOver.h"

namespace tw::game {

// The result screen's content is being built; until then it only closes as every window does.
void UIGameOver::Open(bool) {}

}  // namespace tw::game
