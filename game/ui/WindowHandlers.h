#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tw::game {

/// One operation a window's template may name for a widget. Most take nothing
/// (`"onClick": "ButtonEvent_OK"`); some take the text the template writes between
/// parentheses after the name (`"onClick": "ButtonEvent_Next(1)"`), so one operation
/// serves several buttons of a window.
template <class Window>
struct WindowHandler {
    constexpr WindowHandler(std::string_view handlerName, void (Window::*plain)())
        : name(handlerName), operation(plain) {}
    constexpr WindowHandler(std::string_view handlerName, void (Window::*withArgument)(std::string_view))
        : name(handlerName), operationWithArgument(withArgument) {}

    std::string_view name;
    void (Window::*operation)() = nullptr;
    void (Window::*operationWithArgument)(std::string_view) = nullptr;
};

/// A handler as a template names it: "Name" or "Name(argument)".
struct HandlerCall {
    std::string_view name;
    std::string_view argument;
    bool hasArgument = false;
};

/// Splits `text` at its first '(' when it ends with ')'; anything else is a plain name.
constexpr HandlerCall ParseHandlerCall(std::string_view text) {
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos || text.empty() || text.back() != ')') return {text, {}, false};
    return {text.substr(0, open), text.substr(open + 1, text.size() - open - 2), true};
}

/// The operation of `table` that `text` names, bound to `window` (with its argument, if
/// it takes one); empty when the table has none, or when the template gives an argument
/// to an operation that takes none or leaves out the one it takes.
///
///   static constexpr WindowHandler<UIMessageBox> kHandlers[] = {
///       {"ButtonEvent_OK", &UIMessageBox::ButtonEvent_OK}};
///   std::function<void()> FindHandler(std::string_view name) override {
///       return FindWindowHandler(*this, kHandlers, name);
///   }
template <class Window, std::size_t Count>
std::function<void()> FindWindowHandler(Window& window, const WindowHandler<Window> (&table)[Count],
                                        std::string_view text) {
    const HandlerCall call = ParseHandlerCall(text);
    for (const WindowHandler<Window>& handler : table) {
        if (handler.name != call.name) continue;
        if (handler.operation && !call.hasArgument)
            return [&window, operation = handler.operation] { (window.*operation)(); };
        if (handler.operationWithArgument && call.hasArgument) {
            return [&window, operation = handler.operationWithArgument, argument = std::string(call.argument)] {
                (window.*operation)(argument);
            };
        }
        return {};
    }
    return {};
}

}  // namespace tw::game
