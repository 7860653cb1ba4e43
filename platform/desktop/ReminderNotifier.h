#pragma once
#include <string>

namespace tw::platform {

/// Where due reminders are shown.
class ReminderNotifier {
public:
    virtual ~ReminderNotifier() = default;
    /// Whether a notification service is there; asked once, before any Show.
    virtual bool Connect() = 0;
    /// Shows one reminder; called on the reminders' own thread after Connect said yes.
    virtual void Show(const std::string& text, const std::string& sound) = 0;
};

}  // namespace tw::platform
