#pragma once
#include <functional>
#include <string_view>

#include "game/ui/UIWindowBase.h"

namespace tw::game {

/// The consent reminder: a short-lived banner over the menu while a consent-region
/// player has a consent off. A tap leads to the consent window's first page.
class UIGDPRTips : public UIWindowBase {
    TW_COMPONENT(UIGDPRTips)

public:
    /// Seconds of unscaled time the reminder stays. Unscaled, because it must leave
    /// even while something else holds the game at time scale 0, and not real time,
    /// so a suspended game does not drop it unseen on its first frame back.
    static constexpr float kShowSeconds = 5.0f;

    /// The first run: schedules the close.
    void Start() override;
    /// Refreshes the menu's consent button once the reminder is gone.
    void Close() override;

    void ButtonEvent_Open();

    std::function<void()> FindHandler(std::string_view name) override;

private:
    bool m_Closed = false;
};

}  // namespace tw::game
