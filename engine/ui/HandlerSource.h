#pragma once
#include <functional>
#include <string>

namespace tw {

/// A widget whose template names the operation of its window that it calls, such as a
/// button's `"onClick": "ButtonEvent_Play"`. The window binds every such widget of its
/// tree once, right after its template was instantiated; a name the window's class does
/// not have is a load error of the template.
///
///   for (HandlerSource* source : sources)
///       if (auto handler = window.FindHandler(source->HandlerName())) source->BindHandler(*handler);
class HandlerSource {
public:
    virtual ~HandlerSource() = default;

    /// The operation's name as the template gives it; empty when the widget names none.
    virtual const std::string& HandlerName() const = 0;

    /// What the widget calls from now on when it fires (a click, for a button).
    /// Replaces an earlier binding.
    virtual void BindHandler(std::function<void()> handler) = 0;
};

}  // namespace tw
