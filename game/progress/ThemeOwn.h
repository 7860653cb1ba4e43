#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::game {

/// The player's themes and theme progress, saved under "ThemeData" as
/// {"ProgressIndex":0,"ProgressValue":0,"Own":["Theme_03"]} (compact, members in
/// this order).
struct ThemeOwn {
    /// Where a "ThemeData" text that cannot be read is kept, so that saving the
    /// defaults does not destroy what the player had.
    static constexpr std::string_view KEY_UNREADABLE = "ThemeData.unreadable";

    /// Unowned themes up to this index can be taken for a rewarded video.
    int ProgressIndex = 0;
    /// Percent of progress towards the theme at ProgressIndex + 1.
    int ProgressValue = 0;
    /// Keys of the themes obtained, in the order obtained.
    std::vector<std::string> Own;

    std::string ToJson() const;
    /// Reads a saved text. A blank text is a fresh record; a missing member reads as
    /// 0 or empty; a key listed twice in "Own" is kept once, where it first stands; a
    /// member named twice keeps its last value. nullopt when the text is not a record
    /// in this format.
    static std::optional<ThemeOwn> FromJson(std::string_view text);

    friend bool operator==(const ThemeOwn&, const ThemeOwn&) = default;
};

}  // namespace tw::game
