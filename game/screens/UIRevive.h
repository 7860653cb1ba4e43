#pragma once
#include <functional>
#include <string_view>

#include "game/core/ComponentRef.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class Image;
class Text;
}  // namespace tw

namespace tw::game {

/// A second-chance offer after a lost level: ten seconds drain from a ring, then the
/// lost-level result screen takes over. No flow opens it yet, and its revive button
/// only answers the press.
class UIRevive : public UIWindowBase {
    TW_COMPONENT(UIRevive)

public:
    /// Game-time seconds the offer stands.
    static constexpr float kCountSeconds = 10.0f;

    /// The ring, a radial fill of the remaining time.
    ComponentRef<Image> Im_CountDown;
    /// The remaining whole seconds, counting the current one.
    ComponentRef<Text> Label_CountTime;
    float m_CountTime = kCountSeconds;
    /// The countdown has ended and the window is on its way out.
    bool b_IsClose = false;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("Im_CountDown", &UIRevive::Im_CountDown);
        field("Label_CountTime", &UIRevive::Label_CountTime);
    }

    void Update() override;

    void ButtonEvent_Revive();
    void ButtonEvent_NoThanks();

    std::function<void()> FindHandler(std::string_view name) override;
};

}  // namespace tw::game
