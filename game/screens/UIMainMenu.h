#pragma once
#include "game/ui/UIWindowBase.h"

namespace tw::game {

/// The window over the level whenever no level is being played: the level caption
/// (or the logo before the first level starts), the diamond counter and the buttons to
/// the other screens. Play starts with the first touch on the ball while it is open.
class UIMainMenu : public UIWindowBase {
    TW_COMPONENT(UIMainMenu)

public:
    /// True until the in-game panel first opens: the menu shows the logo instead of the
    /// level caption.
    static inline bool IsShowLogo = true;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
    }
};

}  // namespace tw::game
