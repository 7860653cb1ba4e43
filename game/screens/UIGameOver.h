#pragma once
#include "game/ui/UIWindowBase.h"

namespace tw::game {

/// The window shown when a level ends, won or lost: the payout, the keys and one
/// rewarded-video offer on a win, continue or retry.
class UIGameOver : public UIWindowBase {
    TW_COMPONENT(UIGameOver)

public:
    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
    }

    /// Fills and shows the window; called from the opener's open action.
    void Open(bool win);
};

}  // namespace tw::game
