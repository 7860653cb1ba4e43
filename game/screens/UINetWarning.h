#pragma once

#include "game/ui/UIWindowBase.h"

namespace tw::game {

/// The network notice: covers the main menu while the device is offline and closes
/// itself once it is reachable again. It has no buttons.
class UINetWarning : public UIWindowBase {
    TW_COMPONENT(UINetWarning)

public:
    /// The first run: the cross-promotion view would sit over the notice, so it goes.
    void Start() override;
    /// Every frame, also at time scale 0: closes once the network answers.
    void Update() override;
    /// Brings the cross-promotion view back.
    void Close() override;

private:
    bool m_Closed = false;
};

}  // namespace tw::game
