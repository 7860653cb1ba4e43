#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutSettings.h"
#include "engine/ui/PointerReceiver.h"

namespace tw {
class GameObject;
class Image;
class Text;
class World;
}  // namespace tw

namespace tw::platform {

/// Takes every press on its rectangle, so nothing under a covering advert or dialog
/// reaches the play area; a click runs `onClick` when one is set.
class PressCatcher : public Component, public PointerReceiver {
    TW_COMPONENT(PressCatcher)
public:
    template <class Field>
    static void ListFields(Field&) {}

    void SetOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }
    void OnPointerClick(const PointerEvent&) override {
        if (m_onClick) m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

/// Where a widget sits in its parent, as a RectTransform takes it.
struct WidgetPlace {
    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 position{0.0f};
    Vector2 size{0.0f};
    Vector2 pivot{0.5f};
};

/// A place stretched over the whole parent, `inset` units in from each edge.
WidgetPlace Stretched(float inset = 0.0f);

GameObject& AddWidget(World& world, GameObject& parent, const std::string& name, const WidgetPlace& place);
/// A rounded panel of the interface's look.
Image& AddPanel(World& world, GameObject& parent, const std::string& name, const WidgetPlace& place,
                const Color& color);
Image& AddPicture(World& world, GameObject& parent, const std::string& name, const WidgetPlace& place,
                  const std::string& picture);
Text& AddLabel(World& world, GameObject& parent, const std::string& name, const WidgetPlace& place, float fontSize,
               Alignment alignment = Alignment::MiddleCenter);
/// A rounded button with a caption that runs `onClick`; returns its caption.
Text& AddButton(World& world, GameObject& parent, const std::string& name, const WidgetPlace& place, const Color& color,
                std::function<void()> onClick);

}  // namespace tw::platform
