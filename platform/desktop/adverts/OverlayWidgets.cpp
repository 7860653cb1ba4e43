/*
 * Builds the overlay's widgets as objects in a World. AddWidget creates the child object and
 * places its RectTransform, and the panel, picture, label and button builders each start from it
 * and add their own components. What they return is a reference to a component or object that
 * lives in the world, so callers use it to change the widget later.
 */
#include "platform/desktop/adverts/OverlayWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tw::platform {

namespace {
// The borders of the interface's panel and button pictures (content/ui).
constexpr Vector4 kPanelBorder{48.0f, 48.0f, 48.0f, 48.0f};
constexpr Vector4 kButtonBorder{56.0f, 56.0f, 56.0f, 56.0f};
}  // namespace

// With the anchors on the parent's corners, the size is a difference from the parent's size. An
// inset of 8 gives -16 on each axis, and the centred default pivot splits that into 8 units at
// every edge.
WidgetPlace Stretched(float inset) {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-2.0f * inset, -2.0f * inset}};
}

GameObject& AddWidget(World& world, GameObject& parent, const std::string& name, const WidgetPlace& place) {
    GameObject& object = world.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(place.anchorMin, place.anchorMax);
    rect.SetPivot(place.pivot);
    rect.SetAnchoredPosition(place.position);
    rect.SetSizeDelta(place.size);
    return object;
}

// The picture is drawn sliced, so its 48-unit borders keep their shape while the middle stretches
// to the panel's size.
Image& AddPanel(World& world, GameObject& parent, const std::string& name, const WidgetPlace& place,
                const Color& color) {
    auto& image = AddWidget(world, parent, name, place).AddComponent<Image>();
    image.SetPicture("UI/Panel");
    image.SetType(Image::Type::Sliced);
    image.SetBorder(kPanelBorder);
    image.SetColor(color);
    return image;
}

Image& AddPicture(World& world, GameObject& parent, const std::string& name, const WidgetPlace& place,
                  const std::string& picture) {
    auto& image = AddWidget(world, parent, name, place).AddComponent<Image>();
    image.SetPicture(picture);
    image.SetPreserveAspect(true);
    return image;
}

Text& AddLabel(World& world, GameObject& parent, const std::string& name, const WidgetPlace& place, float fontSize,
               Alignment alignment) {
    auto& label = AddWidget(world, parent, name, place).AddComponent<Text>();
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetWrap(true);
    label.SetOutline({0.1f, 0.1f, 0.2f, 0.8f}, 4.0f);
    return label;
}

// The caption is a child of the button, inset by 8 units, and its font size is 0.42 of the place's
// height: 100 units high gives 42. That height is read from size.y, so a button needs a real
// height there; a stretched place would give zero or less.
Text& AddButton(World& world, GameObject& parent, const std::string& name, const WidgetPlace& place, const Color& color,
                std::function<void()> onClick) {
    GameObject& object = AddWidget(world, parent, name, place);
    auto& image = object.AddComponent<Image>();
    image.SetPicture("UI/Button");
    image.SetType(Image::Type::Sliced);
    image.SetBorder(kButtonBorder);
    image.SetColor(color);
    auto& button = object.AddComponent<Button>();
    button.BindHandler(std::move(onClick));
    return AddLabel(world, object, "Text", Stretched(8.0f), place.size.y * 0.42f);
}

}  // namespace tw::platform
