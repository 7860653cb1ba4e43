/*
 * Plays the bounce clip on a click that comes either from the button's event or, without a button,
 * from the object's own pointer click; both paths end in Bounce.
 */
#include "game/ui/ButtonClickAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiAnimation.h"

namespace tw::game {

void ButtonClickAnimation::Start() {
    m_Started = true;
    m_Button = gameObject().GetComponent<Button>();
    if (Button* button = m_Button.Get()) m_Clicked = button->OnClick.Subscribe([this] { Bounce(); });
}

void ButtonClickAnimation::Bounce() {
    if (const Button* button = m_Button.Get(); button && !button->IsUsable()) return;
    // Looked up again on each click until an Animation is found.
    if (!m_Animation) m_Animation = gameObject().GetComponent<Animation>();
    if (Animation* animation = m_Animation.Get()) animation->Play(ClipName);
}

bool ButtonClickAnimation::IsPointerTarget() const {
    // Before Start the reference is still empty even when a button exists, so the object itself is
    // asked; otherwise this component would claim the button's pointer.
    return m_Started ? !m_Button : gameObject().GetComponent<Button>() == nullptr;
}

void ButtonClickAnimation::OnPointerClick(const PointerEvent&) { Bounce(); }

}  // namespace tw::game
