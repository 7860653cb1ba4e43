#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/HandlerSource.h"
#include "engine/ui/Selectable.h"

namespace tw {

/// A widget that does something once pressed and released over it (or activated by
/// Enter, Space or gamepad A while focused). Its template names the window
/// operation it calls in "onClick"; code listens to `OnClick`. An unusable button
/// does nothing.
///
///   "components": [{"type": "Button", "onClick": "ButtonEvent_Play"}]
///
///   m_playClicked = playButton.OnClick.Subscribe([this] { StartLevel(); });
class Button : public Selectable, public HandlerSource {
    TW_COMPONENT(Button)
public:
    template <class Field>
    static void ListFields(Field& field) {
        Selectable::ListFields(field);
        field("onClick", &Button::m_onClick);
    }

    /// Raised on every click, after the bound window operation.
    Event<> OnClick;

    const std::string& HandlerName() const override { return m_onClick; }
    void BindHandler(std::function<void()> handler) override { m_handler = std::move(handler); }

protected:
    void OnActivate() override;

private:
    std::string m_onClick;
    std::function<void()> m_handler;
};

}  // namespace tw
