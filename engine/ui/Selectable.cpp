/*
 * Works out how a widget should look from its usability, press and focus state, and paints that
 * look onto a target image. State setters and pointer handlers change a flag or setting and then
 * call RefreshLook, which asks look() for the current state. Update does the same each frame. The
 * image's own colour and picture are saved when it becomes the target, and each look is built from
 * those saved values, so repeated refreshes never compound a tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace tw {

namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool Tints(Selectable::Transition transition) {
    return transition == Selectable::Transition::ColorTint ||
           transition == Selectable::Transition::ColorTintAndPictureSwap;
}

bool SwapsPictures(Selectable::Transition transition) {
    return transition == Selectable::Transition::PictureSwap ||
           transition == Selectable::Transition::ColorTintAndPictureSwap;
}

}  // namespace

// Turning the widget off also forgets a held press, so turning it back on before the pointer lifts
// does not show it pressed.
void Selectable::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) m_pointerDown = false;
    RefreshLook();
}

void Selectable::SetTransition(Transition transition) {
    m_transition = transition;
    RefreshLook();
}

void Selectable::SetTargetGraphic(GameObject* target) {
    m_targetGraphic = target;
    RefreshLook();
}

void Selectable::SetColors(const SelectableColors& colors) {
    m_colors = colors;
    RefreshLook();
}

void Selectable::SetPictures(const SelectablePictures& pictures) {
    m_pictures = pictures;
    RefreshLook();
}

bool Selectable::IsUsable() const {
    return m_interactable && enabled() && gameObject().activeInHierarchy() &&
           CanvasGroup::StateOf(gameObject()).interactable;
}

// The order of the tests is the priority: unusable beats pressed, and pressed beats focused.
Selectable::Look Selectable::look() const {
    if (!IsUsable()) return Look::Disabled;
    if (m_pointerDown) return Look::Pressed;
    if (m_focused && m_showsFocusLook) return Look::Highlighted;
    return Look::Normal;
}

void Selectable::SetFocused(bool focused, bool showsLook) {
    m_focused = focused;
    m_showsFocusLook = focused && showsLook;
    RefreshLook();
}

void Selectable::Activate() {
    if (IsUsable()) OnActivate();
}

// A press on an unusable widget is not remembered, so it does not turn pressed if it becomes
// usable while the pointer is still held.
void Selectable::OnPointerDown(const PointerEvent&) {
    m_pointerDown = IsUsable();
    RefreshLook();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    m_pointerDown = false;
    RefreshLook();
}

void Selectable::OnPointerClick(const PointerEvent&) { Activate(); }

void Selectable::Update() { RefreshLook(); }

void Selectable::OnDisable() {
    m_pointerDown = false;
    RefreshLook();
}

Image* Selectable::TargetImage() const {
    const GameObject* target = m_targetGraphic ? m_targetGraphic.Get() : &gameObject();
    return target->GetComponent<Image>();
}

void Selectable::RefreshLook() {
    Image* image = TargetImage();
    if (!image) return;
    // On the first call the handle is empty, so there is nothing to restore. The cast holds
    // because only an Image is ever stored in this handle. Own values must be read before any look
    // is applied below.
    if (m_styledImage.Get() != image) {
        // A new target: the old one gets its own look back.
        if (auto* previous = static_cast<Image*>(m_styledImage.Get())) {
            previous->SetColor(m_ownColor);
            previous->SetPicture(m_ownPicture);
        }
        m_styledImage = image;
        m_ownColor = image->color();
        m_ownPicture = image->picture();
    }
    const Look now = look();
    Color tint = m_colors.normal;
    const std::string* picture = &m_ownPicture;
    switch (now) {
        case Look::Normal: break;
        case Look::Highlighted:
            tint = m_colors.highlighted;
            if (!m_pictures.highlighted.empty()) picture = &m_pictures.highlighted;
            break;
        case Look::Pressed:
            tint = m_colors.pressed;
            if (!m_pictures.pressed.empty()) picture = &m_pictures.pressed;
            break;
        case Look::Disabled:
            tint = m_colors.disabled;
            if (!m_pictures.disabled.empty()) picture = &m_pictures.disabled;
            break;
    }
    // Both values are written on every refresh, so a transition that leaves one out puts the own
    // value back. An own red of 0.5 under the default pressed tint gives 0.5 * 0.78 = 0.39.
    image->SetColor(Tints(m_transition) ? Multiply(m_ownColor, tint) : m_ownColor);
    image->SetPicture(SwapsPictures(m_transition) ? *picture : m_ownPicture);
}

}  // namespace tw
