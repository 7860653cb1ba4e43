#pragma once

namespace tw::game {

// What the manager calls on windows that other parts of the game write: a window
// class implements the matching interface next to UIWindowBase.

/// The consent window (UIGDPR): opens on one of its pages.
class ConsentWindow {
public:
    virtual ~ConsentWindow() = default;
    virtual void Open(int page) = 0;
};

}  // namespace tw::game
