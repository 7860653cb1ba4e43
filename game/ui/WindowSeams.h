#pragma once
#include <string>

namespace tw::game {

// What the manager calls on windows that other parts of the game write: a window
// class implements the matching interface next to UIWindowBase.

/// The floating tip (UIFloatingTips): shows one short text.
class FloatingTipWindow {
public:
    virtual ~FloatingTipWindow() = default;
    virtual void Open(const std::string& txt) = 0;
};

/// The consent window (UIGDPR): opens on one of its pages.
class ConsentWindow {
public:
    virtual ~ConsentWindow() = default;
    virtual void Open(int page) = 0;
};

}  // namespace tw::game
