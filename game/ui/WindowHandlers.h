#pragma once
#include <functional>
#include <cstddef>
#include <string_view>

namespace tw::game {

/// One operation a window's template may name for a widget ("onClick": "ButtonEvent_OK").
template <class Window>
struct WindowHandler {
    std::string_view name;
    void (Window::*operation)();
};

/// The operation of `table` named `name`, bound to `window`; empty when the table has none.
///
///   static constexpr WindowHandler<UIMessageBox> kHandlers[] = {
///       {"ButtonEvent_OK", &UIMessageBox::ButtonEvent_OK}};
///   std::function<void()> FindHandler(std::string_view name) override {
///       return FindWindowHandler(*this, kHandlers, name);
///   }
template <class Window, std::size_t Count>
std::function<void()> FindWindowHandler(Window& window, const WindowHandler<Window> (&table)[Count],
                                        std::string_view name) {
    for (const WindowHandler<Window>& handler : table) {
        if (handler.name == name) return [&window, operation = handler.operation] { (window.*operation)(); };
    }
    return {};
}

}  // namespace tw::game
