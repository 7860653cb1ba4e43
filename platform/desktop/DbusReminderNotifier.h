#pragma once
#include "platform/desktop/ReminderNotifier.h"

struct DBusConnection;

namespace tw::platform {

/// The freedesktop notification service on the session bus. The bus is reached only
/// through the address the session gives, never by starting one.
class DbusReminderNotifier final : public ReminderNotifier {
public:
    DbusReminderNotifier() = default;
    ~DbusReminderNotifier() override;
    DbusReminderNotifier(const DbusReminderNotifier&) = delete;
    DbusReminderNotifier& operator=(const DbusReminderNotifier&) = delete;

    bool Connect() override;
    void Show(const std::string& text, const std::string& sound) override;

private:
    DBusConnection* m_connection = nullptr;
};

}  // namespace tw::platform
