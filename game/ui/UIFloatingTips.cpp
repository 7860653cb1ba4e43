#include "game/ui/UIFloatingTips.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"

namespace tw::game {

void UIFloatingTips::Open(const std::string& txt) {
    if (Text* label = Label_Info.Get()) label->SetText(txt);
    // Game time: the tip stays while the game is stopped.
    Invoke("Close", Lifetime(), [this] { Close(); });
}

float UIFloatingTips::Lifetime() const {
    const Animation* animation = m_Animation.Get();
    return animation ? animation->Length(animation->playAutomatically()) : 0.0f;
}

}  // namespace tw::game
