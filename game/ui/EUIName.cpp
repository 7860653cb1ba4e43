/*
 * Translates window identifiers to and from text through one constant table, scanned from the
 * front in both directions, and builds template resource names from the result.
 */
#include "game/ui/EUIName.h"

#include <array>
#include <string>
#include <utility>

namespace tw::game {

namespace {
// A new identifier needs a row here and a larger count; without its row NameOf returns empty text
// for it.
constexpr std::array<std::pair<EUIName, std::string_view>, 19> kNames{{
    {EUIName::UIRoot, "UIRoot"},         {EUIName::Preloading, "Preloading"},
    {EUIName::MessageBox, "MessageBox"}, {EUIName::FloatingTips, "FloatingTips"},
    {EUIName::MainMenu, "MainMenu"},     {EUIName::Level, "Level"},
    {EUIName::GamePlay, "GamePlay"},     {EUIName::GameOver, "GameOver"},
    {EUIName::Setting, "Setting"},       {EUIName::Skin, "Skin"},
    {EUIName::AwardShow, "AwardShow"},   {EUIName::Turntable, "Turntable"},
    {EUIName::Login, "Login"},           {EUIName::Key, "Key"},
    {EUIName::Revive, "Revive"},         {EUIName::NetWarning, "NetWarning"},
    {EUIName::Theme, "Theme"},           {EUIName::GDPR, "GDPR"},
    {EUIName::GDPRTips, "GDPRTips"},
}};
}  // namespace

std::string_view NameOf(EUIName name) {
    for (const auto& [value, text] : kNames) {
        // The view refers to a string literal, so it stays valid for the whole run.
        if (value == name) return text;
    }
    return {};
}

std::optional<EUIName> UINameFromString(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        // The match is exact and case-sensitive: "mainmenu" finds nothing.
        if (text == name) return value;
    }
    return std::nullopt;
}

std::string TemplateNameOf(EUIName name) { return "UI/" + std::string(NameOf(name)); }

}  // namespace tw::game
