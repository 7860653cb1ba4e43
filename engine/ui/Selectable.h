#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerReceiver.h"

namespace tw {

class Image;
class PropertyReader;

/// The colours a selectable's target image is tinted by in each look; they multiply
/// the image's own colour.
struct SelectableColors {
    Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};

    template <class Field>
    static void ListFields(Field& field) {
        field("normal", &SelectableColors::normal);
        field("highlighted", &SelectableColors::highlighted);
        field("pressed", &SelectableColors::pressed);
        field("disabled", &SelectableColors::disabled);
    }
    friend bool operator==(const SelectableColors&, const SelectableColors&) = default;
};

/// The pictures a selectable's target image shows in each look instead of its own;
/// an empty one keeps the image's own picture.
struct SelectablePictures {
    std::string highlighted;
    std::string pressed;
    std::string disabled;

    template <class Field>
    static void ListFields(Field& field) {
        field("highlighted", &SelectablePictures::highlighted);
        field("pressed", &SelectablePictures::pressed);
        field("disabled", &SelectablePictures::disabled);
    }
    friend bool operator==(const SelectablePictures&, const SelectablePictures&) = default;
};

/// What every widget the player can press or focus shares: whether it can be used
/// at all, and how it looks (normal, highlighted when focused by keys or a gamepad,
/// pressed, disabled), shown on a target Image (the one on its own object unless
/// `targetGraphic` names another) as a tint, a picture, or both. A widget is usable
/// when it is interactable, enabled, active, and every CanvasGroup above it is
/// interactable; an unusable one still covers what lies below it but does nothing.
///
///   button.SetInteractable(false);   // greyed out with the disabled tint
///   button.look();                    // Selectable::Look::Disabled
class Selectable : public Component, public PointerReceiver {
public:
    enum class Look { Normal, Highlighted, Pressed, Disabled };
    enum class Transition { None, ColorTint, PictureSwap, ColorTintAndPictureSwap };

    template <class Field>
    static void ListFields(Field& field) {
        field("interactable", &Selectable::m_interactable);
        field("transition", &Selectable::m_transition);
        field("targetGraphic", &Selectable::m_targetGraphic);
        field("colors", &Selectable::m_colors);
        field("pictures", &Selectable::m_pictures);
    }

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    Transition transition() const { return m_transition; }
    void SetTransition(Transition transition);
    /// The object whose Image shows the looks; empty means this object.
    void SetTargetGraphic(GameObject* target);
    const SelectableColors& colors() const { return m_colors; }
    void SetColors(const SelectableColors& colors);
    void SetPictures(const SelectablePictures& pictures);

    /// Whether the player can use the widget now (see the class comment).
    bool IsUsable() const;
    Look look() const;

    /// Set by focus navigation: whether keys or a gamepad have focused this widget,
    /// and whether its focused look shows (pointer use hides it).
    void SetFocused(bool focused, bool showsLook);
    bool focused() const { return m_focused; }

    /// What a click, Enter or gamepad A does; nothing on an unusable widget.
    void Activate();

    bool IsPointerTarget() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    /// Every frame: follows changes the widget cannot see (a CanvasGroup above it).
    void Update() override;
    void OnDisable() override;

    /// Shows the current look on the target image now.
    void RefreshLook();

protected:
    /// What the widget does when used; only called while it is usable.
    virtual void OnActivate() = 0;

private:
    Image* TargetImage() const;

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    Handle<GameObject> m_targetGraphic;
    SelectableColors m_colors;
    SelectablePictures m_pictures;

    bool m_pointerDown = false;
    bool m_focused = false;
    bool m_showsFocusLook = false;
    // The target's own colour and picture, kept while the looks replace them.
    Handle<Component> m_styledImage;
    Color m_ownColor;
    std::string m_ownPicture;
};

void ReadField(const PropertyReader& properties, std::string_view key, Selectable::Transition& transition);

}  // namespace tw
