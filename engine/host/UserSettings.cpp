/*
 * Turns the text of the settings file into a UserSettings value and a list of problems, without
 * stopping at a bad line. ReadUserSettings walks the lines in order, remembers the current section
 * and hands each key to that section's function. Those functions either change the settings and
 * return an empty string, or leave them as they were and return a complaint, to which the loop
 * adds the file name and line number.
 */
#include "engine/host/UserSettings.h"

#include <charconv>
#include <cmath>

#include "engine/core/KeyValueText.h"

namespace tw {

namespace {

/// 'text' in quotes; built piece by piece, as GCC 12 misreads "'" + std::string (-Wrestrict).
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

/// A finite number: "inf" seconds would hold a video or an advert load for ever, and "nan"
/// passes every range check.
std::optional<double> Number(std::string_view text) {
    double value = 0.0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "2.5" passes, "2.5s" leaves the s over, and "1e400" is out
    // of a double's range.
    if (failure != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> WindowLength(std::string_view text) {
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "540" passes, while "540.5" stops at the point and "119" is too small. The limits match
    // those of --width and --height on the command line.
    if (failure != std::errc{} || end != text.data() + text.size() || value < 120 || value > 8192) {
        return std::nullopt;
    }
    return value;
}

// Upper and lower case differ, so "Yes" gives no answer. Callers must keep that apart from a plain
// no.
std::optional<bool> YesOrNo(std::string_view text) {
    if (text == "yes" || text == "true" || text == "on" || text == "1") return true;
    if (text == "no" || text == "false" || text == "off" || text == "0") return false;
    return std::nullopt;
}

/// Sets one key of [window]; an empty answer means done, otherwise it says what is wrong.
std::string ApplyWindowKey(std::string_view key, std::string_view value, UserSettings& settings) {
    if (key == "width" || key == "height") {
        // The value is checked before anything is stored, so a bad line keeps the earlier value.
        // When a key is given twice, the later good line wins.
        const std::optional<int> length = WindowLength(value);
        if (!length) return Quoted(value) + " is not a whole number of pixels from 120 to 8192";
        (key == "width" ? settings.width : settings.height) = *length;
        return {};
    }
    if (key == "mode") {
        if (value == "windowed") {
            settings.windowMode = WindowMode::Windowed;
        } else if (value == "fullscreen") {
            settings.windowMode = WindowMode::Fullscreen;
        } else {
            return "mode is windowed or fullscreen, not " + Quoted(value);
        }
        return {};
    }
    if (key == "vsync") {
        const std::optional<bool> wanted = YesOrNo(value);
        if (!wanted) return "vsync is yes or no, not " + Quoted(value);
        settings.vsync = *wanted;
        return {};
    }
    return "unknown key " + Quoted(key) + " in [window]";
}

std::string ApplyGameKey(std::string_view key, std::string_view value, UserSettings& settings) {
    if (key != "language") return "unknown key " + Quoted(key) + " in [game]";
    // An empty value is accepted, so a line "language =" is no mistake and stores an empty
    // language.
    if (value != "" && value != "en" && value != "zh") {
        return "language is en, zh or empty, not " + Quoted(value);
    }
    settings.language = std::string(value);
    return {};
}

std::string ApplyAdvertKey(std::string_view key, std::string_view value, UserSettings& settings) {
    const bool share = key == "fill" || key == "bannerFill" || key == "interstitialFill" || key == "videoFill";
    const bool seconds = key == "load" || key == "video" || key == "close";
    if (key == "show") {
        if (value != "banner" && value != "interstitial" && value != "video" && value != "quit") {
            return "show is banner, interstitial, video or quit, not " + Quoted(value);
        }
    } else if (share || seconds) {
        const std::optional<double> number = Number(value);
        // The upper limit holds for shares only: fill=1.5 is refused, video=1.5 is fine, and a
        // negative number is refused for both.
        if (!number || *number < 0.0 || (share && *number > 1.0)) {
            return std::string(key) + (share ? " is a share from 0 to 1" : " is a number of seconds, 0 or more") +
                   ", not " + Quoted(value);
        }
    } else {
        return "unknown key " + Quoted(key) + " in [adverts]";
    }
    // Numbers are checked above but kept as written, so "fill" with "0.50" is stored as
    // "fill=0.50". Entries stay in file order and a repeated key is added again, not replaced. The
    // strings are copies, so they do not depend on the file's text.
    settings.adverts.push_back(std::string(key) + "=" + std::string(value));
    return {};
}

}  // namespace

UserSettingsReading ReadUserSettings(std::string_view text, std::string_view fileName) {
    UserSettingsReading reading;
    std::string_view section;  // a view into `text`, or "?" after an unknown header
    // The lines are views too, so `text` must stay alive through the loop; what goes into
    // `reading` is copied.
    for (const KeyValueLine& line : ReadKeyValueText(text)) {
        std::string problem;
        if (line.kind == KeyValueLineKind::Section) {
            if (line.key == "window" || line.key == "game" || line.key == "adverts") {
                section = line.key;
            } else {
                // Its keys would land in the section before, so they are skipped too.
                section = "?";
                problem = "unknown section " + std::string(line.text) + " (there are [window], [game] and [adverts])";
            }
        } else if (line.kind == KeyValueLineKind::Other) {
            problem = Quoted(line.text) + " is not key = value";
        } else if (section == "window") {
            problem = ApplyWindowKey(line.key, line.value, reading.settings);
        } else if (section == "game") {
            problem = ApplyGameKey(line.key, line.value, reading.settings);
        } else if (section == "adverts") {
            problem = ApplyAdvertKey(line.key, line.value, reading.settings);
        } else if (section.empty()) {
            // No header has come yet, so there is no telling which settings the key belongs to.
            problem = Quoted(line.key) + " is outside a section";
        } else {
            continue;  // inside an unknown section, already reported
        }
        if (!problem.empty()) {
            // For example "settings.ini:7: vsync is yes or no, not 'maybe'; line ignored".
            reading.problems.push_back(std::string(fileName) + ":" + std::to_string(line.number) + ": " + problem +
                                       "; line ignored");
        }
    }
    return reading;
}

}  // namespace tw
