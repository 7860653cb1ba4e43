#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/play/SceneryWidgets.h"

// The scenery components reach the interface widgets through the small interfaces of
// game/play/SceneryWidgets.h; these adapters sit beside a widget on its object and
// forward to it, so the engine's widgets need nothing of the game. A template adds
// one next to its widget: { "type": "Text", ... }, { "type": "UiTextLabel" }.

namespace tw::game {

/// A Text as a TextLabel.
class UiTextLabel : public Component, public TextLabel {
    TW_COMPONENT(UiTextLabel)

public:
    template <class Field>
    static void ListFields(Field&) {}
    void SetText(const std::string& text) override;
};

/// A RawImage's texture rectangle.
class UiRawImageUv : public Component, public RawImageUv {
    TW_COMPONENT(UiRawImageUv)

public:
    template <class Field>
    static void ListFields(Field&) {}
    UvRect uvRect() const override;
    void SetUvRect(const UvRect& rect) override;
};

/// An Image's picture and tint.
class UiBackgroundImage : public Component, public BackgroundImage {
    TW_COMPONENT(UiBackgroundImage)

public:
    template <class Field>
    static void ListFields(Field&) {}
    const std::string& sprite() const override;
    void SetSprite(const std::string& sprite) override;
    void SetColor(const Color& color) override;
};

/// A RectTransform's upper-right offset.
class UiInterfaceRect : public Component, public InterfaceRect {
    TW_COMPONENT(UiInterfaceRect)

public:
    template <class Field>
    static void ListFields(Field&) {}
    void SetOffsetMax(const Vector2& offset) override;
};

}  // namespace tw::game
