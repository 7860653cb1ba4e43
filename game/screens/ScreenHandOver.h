#pragma once
#include <functional>

#include "game/ui/EUIName.h"

namespace tw::game {

class UIWindowBase;

/// Whether the window's template ships with the game; screens that are not built yet
/// have none, and the windows that lead to them stay where they are.
bool IsWindowAuthored(EUIName name);

/// Closes every window and opens `name` so that closing it brings the main menu back.
/// `openEvent`, when given, runs with the new window. Nothing happens, with a line in
/// the log, while the window has no template; returns whether it opened.
bool OpenReturningToMenu(EUIName name, const std::function<void(UIWindowBase&)>& openEvent = nullptr);

/// The button feedback every screen gives: the click sound and a short vibration.
void PlayButtonFeedback();

}  // namespace tw::game
