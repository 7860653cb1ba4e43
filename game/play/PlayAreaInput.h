#pragma once
#include "engine/core/Behaviour.h"
#include "engine/input/PressReceiver.h"

namespace tw::game {

/// The whole screen behind the interface: every press no widget takes goes to the
/// aiming controller.
class PlayAreaInput : public tw::Behaviour, public tw::PressReceiver {
    TW_COMPONENT(PlayAreaInput)

public:
    /// Below every widget.
    static constexpr int kPriority = -1000;

    /// No settings; a copy registers with the input itself once enabled.
    template <class Field>
    static void ListFields(Field&) {}

    ~PlayAreaInput() override;

    void OnEnable() override;
    void OnDisable() override;

    bool AcceptsPress(Vector2 position) override;
    void OnPointerDown(const tw::PressEvent& event) override;
    void OnBeginDrag(const tw::PressEvent& event) override;
    void OnDrag(const tw::PressEvent& event) override;
    void OnEndDrag(const tw::PressEvent& event) override;

private:
    bool m_Registered = false;
};

}  // namespace tw::game
