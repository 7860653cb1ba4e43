#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerReceiver.h"
#include "game/core/ComponentRef.h"

namespace tw {
class Animation;
class Button;
}  // namespace tw

namespace tw::game {

/// Beside a button: plays a short bounce clip on the object's Animation whenever the
/// button is clicked. A button that cannot be used does not bounce. Without a button
/// the object's own clicks bounce it.
class ButtonClickAnimation : public tw::Component, public tw::PointerReceiver {
    TW_COMPONENT(ButtonClickAnimation)

public:
    /// Taken from this object when the component first runs.
    ComponentRef<Button> m_Button;
    std::string ClipName = "UIBtn_Click_ScaleBounce";
    /// This object's, taken on first use.
    ComponentRef<Animation> m_Animation;

    template <class Field>
    static void ListFields(Field& field) {
        field("ClipName", &ButtonClickAnimation::ClipName);
    }

    void Start() override;
    /// Plays the clip unless the button cannot be used.
    void Bounce();

    /// Only without a button: the button takes the pointer itself and reports clicks.
    bool IsPointerTarget() const override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    Subscription m_Clicked;
    bool m_Started = false;
};

}  // namespace tw::game
