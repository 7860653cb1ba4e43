#pragma once
#include <string>
#include <string_view>

namespace tw::game {

/// The built-in texts of the reminders, in the language of SettingAsset: Chinese for
/// any Chinese language, English for every other one. The table is built on first use.
struct MessageTemplate {
    static constexpr std::string_view kNextDay = "notify:nextday";
    static constexpr std::string_view kThirdDay = "notify:thirdday";
    static constexpr std::string_view kFourthDay = "notify:fourthday";

    std::string key;
    std::string Text;

    /// The entry of `key`, or nullptr when the table has none.
    static const MessageTemplate* Tem(std::string_view key);
    /// The text of `key`; empty when the table has none.
    static std::string TextOf(std::string_view key);

    /// Builds the table again on the next use, from the language then set.
    static void ResetForTests();
};

}  // namespace tw::game
