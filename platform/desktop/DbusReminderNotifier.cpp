/*
 * Shows reminders as desktop notifications through the D-Bus session bus. Connect opens a private
 * connection and keeps it only if a notification service is present; until it has succeeded, Show
 * does nothing. Show builds one Notify call, with AppendHints adding the optional sound, then
 * sends it and waits for the reply. A reminder that cannot be built or delivered is dropped
 * without a report to the caller.
 */
#include "platform/desktop/DbusReminderNotifier.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace tw::platform {

namespace {

// Serves as both the destination and the interface name of the Notify call.
constexpr const char* kServiceName = "org.freedesktop.Notifications";
constexpr const char* kServicePath = "/org/freedesktop/Notifications";
constexpr const char* kApplicationName = "Tumblewick";
constexpr int kReplyTimeoutMilliseconds = 5000;

/// Appends the hints dictionary: the sound file when the reminder names one on disk.
bool AppendHints(DBusMessageIter& arguments, const std::string& sound) {
    DBusMessageIter hints;
    if (!dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &hints)) return false;
    std::error_code error;
    const std::filesystem::path soundFile(sound);
    // An empty or relative `sound`, or a path with no regular file, leaves the dictionary empty,
    // but it is still appended because Notify expects the argument. The error_code overload keeps
    // a failed file lookup from throwing.
    if (soundFile.is_absolute() && std::filesystem::is_regular_file(soundFile, error)) {
        DBusMessageIter entry;
        DBusMessageIter value;
        const char* key = "sound-file";
        const char* path = sound.c_str();
        if (!dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) ||
            !dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key) ||
            !dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &value) ||
            !dbus_message_iter_append_basic(&value, DBUS_TYPE_STRING, &path) ||
            !dbus_message_iter_close_container(&entry, &value) || !dbus_message_iter_close_container(&hints, &entry)) {
            return false;
        }
    }
    return dbus_message_iter_close_container(&arguments, &hints);
}

}  // namespace

DbusReminderNotifier::~DbusReminderNotifier() {
    if (!m_connection) return;
    // libdbus requires a private connection to be closed before its last reference goes.
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
}

bool DbusReminderNotifier::Connect() {
    if (m_connection) return true;
    // Without the address in the environment there counts as being no bus, and libdbus is not left
    // to look for or launch one.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
    dbus_threads_init_default();
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!connection) {
        dbus_error_free(&error);
        return false;
    }
    // Bus connections by default end the whole process when the bus goes away; this keeps the game
    // running.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    // A failed query also answers false, so it is treated like a missing service.
    const bool served = dbus_bus_name_has_owner(connection, kServiceName, &error);
    dbus_error_free(&error);
    if (!served) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        return false;
    }
    m_connection = connection;
    return true;
}

void DbusReminderNotifier::Show(const std::string& text, const std::string& sound) {
    if (!m_connection) return;
    DBusMessage* message = dbus_message_new_method_call(kServiceName, kServicePath, kServiceName, "Notify");
    if (!message) return;
    const char* application = kApplicationName;
    const uint32_t replaces = 0;
    const char* icon = "";
    const char* summary = kApplicationName;
    const char* body = text.c_str();
    const int32_t expiry = -1;
    DBusMessageIter arguments;
    DBusMessageIter actions;
    dbus_message_iter_init_append(message, &arguments);
    // The order and types are fixed by Notify: name, replaced id (0 for a new notification), icon,
    // summary, body, actions, hints, expiry (-1 leaves it to the service). libdbus takes the
    // address of each value, hence the locals. The first failure stops the chain and nothing is
    // sent.
    const bool built = dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &application) &&
                       dbus_message_iter_append_basic(&arguments, DBUS_TYPE_UINT32, &replaces) &&
                       dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &icon) &&
                       dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &summary) &&
                       dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &body) &&
                       dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "s", &actions) &&
                       dbus_message_iter_close_container(&arguments, &actions) && AppendHints(arguments, sound) &&
                       dbus_message_iter_append_basic(&arguments, DBUS_TYPE_INT32, &expiry);
    if (built) {
        DBusError error;
        dbus_error_init(&error);
        // Blocks the calling thread for up to 5 seconds; an error or timeout gives null, leaving
        // no reply to release.
        if (DBusMessage* reply =
                dbus_connection_send_with_reply_and_block(m_connection, message, kReplyTimeoutMilliseconds, &error)) {
            dbus_message_unref(reply);
        }
        dbus_error_free(&error);
    }
    dbus_message_unref(message);
}

}  // namespace tw::platform
