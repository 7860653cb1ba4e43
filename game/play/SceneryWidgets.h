#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/core/ComponentRef.h"

// What the scenery components need of interface widgets (raw images, images, texts,
// interface rectangles). The widgets implement these next to their Component base;
// until they exist, tests and stand-ins do. Being and showing a widget (object
// active, component enabled) goes through the Component itself.

namespace tw::game {

/// A texture rectangle, in texture units.
struct UvRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;

    friend bool operator==(const UvRect&, const UvRect&) = default;
};

/// A raw image's texture rectangle.
class RawImageUv {
public:
    virtual ~RawImageUv() = default;
    virtual UvRect uvRect() const = 0;
    virtual void SetUvRect(const UvRect& rect) = 0;
};

/// An image's picture (a sprite resource name) and tint.
class BackgroundImage {
public:
    virtual ~BackgroundImage() = default;
    virtual const std::string& sprite() const = 0;
    virtual void SetSprite(const std::string& sprite) = 0;
    virtual void SetColor(const Color& color) = 0;
};

/// A text widget.
class TextLabel {
public:
    virtual ~TextLabel() = default;
    virtual void SetText(const std::string& text) = 0;
};

/// An interface rectangle's offset of its upper-right corner from its anchors.
class InterfaceRect {
public:
    virtual ~InterfaceRect() = default;
    virtual void SetOffsetMax(const Vector2& offset) = 0;
};

/// A reference to a widget through one of the interfaces above; reads as empty once
/// the widget's component is gone. The widget must be a Component.
template <class Widget>
using WidgetRef = ComponentRef<Widget>;

}  // namespace tw::game
