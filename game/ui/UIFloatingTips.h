#pragma once
#include <string>

#include "game/core/ComponentRef.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class Animation;
class Text;
}  // namespace tw

namespace tw::game {

/// A short line of text that plays its appearance clip (started by the template's
/// "playAutomatically") and closes itself once the clip is over. Raised through
/// UIManager::CreatFloatingTips; several may be on screen at once.
class UIFloatingTips : public UIWindowBase {
    TW_COMPONENT(UIFloatingTips)

public:
    /// Holds the appearance clip, whose length is the tip's lifetime.
    ComponentRef<Animation> m_Animation;
    ComponentRef<Text> Label_Info;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("m_Animation", &UIFloatingTips::m_Animation);
        field("Label_Info", &UIFloatingTips::Label_Info);
    }

    /// Shows `txt` and closes after the clip's length of game time, so a tip waits
    /// while the game is stopped at time scale 0.
    void Open(const std::string& txt);
    /// Seconds the tip stays: the length of the clip that plays by itself.
    float Lifetime() const;
};

}  // namespace tw::game
