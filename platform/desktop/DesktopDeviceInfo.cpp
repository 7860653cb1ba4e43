/*
 * Finds display names for the computer and its operating system, going from the most telling
 * source to the plainest. The model comes from the firmware fields and the system name from the
 * os-release files; uname stands in when those say nothing, and a fixed word when uname fails too.
 * Unreadable files are treated as empty text, so a missing source and a blank one take the same
 * fallback. The two public getters run this search once and hold its result, fallback included.
 */
#include "platform/desktop/DesktopDeviceInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

#include <sys/utsname.h>

namespace tw::platform {

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    // With both ends inclusive the length needs the extra one: in " ab " first is 1 and last is 2,
    // which gives two characters.
    return std::string(text.substr(first, last - first + 1));
}

std::string ReadSmallFile(const char* path) {
    std::ifstream input(path);
    if (!input) return {};
    std::stringstream text;
    text << input.rdbuf();
    return text.str();
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    // The form of std::equal with both end iterators returns false for texts of unequal length
    // instead of reading past the shorter one.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        // std::tolower is undefined for negative values, which a plain char outside ASCII can
        // have, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

/// Firmware fields that board makers leave at a template value say nothing.
bool IsPlaceholder(std::string_view value) {
    // The empty entry makes an unreadable or blank field count as a placeholder. Whole values are
    // compared, so callers trim them first.
    static constexpr std::array<std::string_view, 9> kPlaceholders = {"",
                                                                      "To Be Filled By O.E.M.",
                                                                      "System Product Name",
                                                                      "System manufacturer",
                                                                      "Default string",
                                                                      "Not Specified",
                                                                      "Not Applicable",
                                                                      "None",
                                                                      "O.E.M."};
    return std::any_of(kPlaceholders.begin(), kPlaceholders.end(),
                       [value](std::string_view placeholder) { return EqualsIgnoringCase(value, placeholder); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string ReadModel() {
    const std::string product = Trim(ReadSmallFile("/sys/devices/virtual/dmi/id/product_name"));
    const std::string vendor = Trim(ReadSmallFile("/sys/devices/virtual/dmi/id/sys_vendor"));
    // The product decides: a vendor without a usable product is not shown. "Acme" with "Book 5"
    // gives "Acme Book 5", and "Acme" with "ACME Book 5" gives just "ACME Book 5".
    if (!IsPlaceholder(product)) {
        // Some makers repeat their name in the product name.
        if (IsPlaceholder(vendor) || StartsWithIgnoringCase(product, vendor)) return product;
        return vendor + " " + product;
    }
    utsname system{};
    if (::uname(&system) == 0 && system.machine[0] != '\0') return std::string("PC ") + system.machine;
    return "PC";
}

/// An os-release value: unquoted, or in single or double quotes where a backslash
/// escapes the next character.
std::string Unquote(std::string_view value) {
    // The length check keeps a lone quote character from serving as both the opening and the
    // closing quote.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        const char quote = value.front();
        value = value.substr(1, value.size() - 2);
        std::string text;
        for (size_t i = 0; i < value.size(); ++i) {
            // Skips the backslash so that the character after it is taken literally. Within single
            // quotes a backslash is kept as it is, and so is one at the very end of the value.
            if (quote == '"' && value[i] == '\\' && i + 1 < value.size()) ++i;
            text += value[i];
        }
        return text;
    }
    return std::string(value);
}

std::string ReadOperatingSystem() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        // The second path is tried when the first is missing and also when it is readable but
        // gives no name.
        const std::string name = OsReleaseName(ReadSmallFile(path));
        if (!name.empty()) return name;
    }
    utsname system{};
    if (::uname(&system) == 0 && system.sysname[0] != '\0') {
        return std::string(system.sysname) + " " + system.release;
    }
    return "Linux";
}

}  // namespace

std::string OsReleaseName(std::string_view osRelease) {
    std::string pretty;
    std::string name;
    std::string version;
    std::istringstream lines{std::string(osRelease)};
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first equals sign, so a value may contain further ones.
        const auto equals = line.find('=');
        if (equals == std::string::npos || line.starts_with('#')) continue;
        const std::string key = Trim(std::string_view(line).substr(0, equals));
        // The outer trim works inside the quotes, so a value of quoted blanks ends up empty and
        // counts as not given.
        const std::string value = Trim(Unquote(Trim(std::string_view(line).substr(equals + 1))));
        if (key == "PRETTY_NAME") pretty = value;
        if (key == "NAME") name = value;
        if (key == "VERSION") version = value;
    }
    if (!pretty.empty()) return pretty;
    // A version without a name is not used. NAME=Foo with VERSION=2 gives "Foo 2", and NAME=Foo
    // alone gives "Foo".
    if (name.empty()) return {};
    return version.empty() ? name : name + " " + version;
}

const std::string& DesktopDeviceInfo::DeviceModel() {
    // The member is not reset after this, so the returned reference stays valid for as long as the
    // object lives.
    if (!m_model) m_model = ReadModel();
    return *m_model;
}

const std::string& DesktopDeviceInfo::OperatingSystemName() {
    if (!m_operatingSystem) m_operatingSystem = ReadOperatingSystem();
    return *m_operatingSystem;
}

}  // namespace tw::platform
