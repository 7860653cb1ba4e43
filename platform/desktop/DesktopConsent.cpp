/*
 * Works out the advert consent answer from a small settings file and an optional region override.
 * Status and RecordConsent both go through Read, which parses the file afresh on each call, so an
 * edit to it shows at the next question. Read keeps a missing file apart from an unreadable one:
 * the first gives empty Settings, the second gives nothing, and Status answers them differently.
 * Between calls the object holds just the override and the text of the last unreadable file it
 * warned about.
 */
#include "platform/desktop/DesktopConsent.h"

#include <fstream>
#include <sstream>

#include "engine/core/KeyValueText.h"
#include "engine/core/Log.h"
#include "platform/desktop/DesktopFiles.h"

namespace tw::platform {

namespace {

std::optional<bool> YesOrNo(std::string_view text) {
    if (text == "yes") return true;
    if (text == "no") return false;
    return std::nullopt;
}

std::string_view RegionName(ConsentRegion region) {
    switch (region) {
        case ConsentRegion::Inside: return "yes";
        case ConsentRegion::Outside: return "no";
        case ConsentRegion::Unknown: break;
    }
    return "unknown";
}

}  // namespace

std::optional<ConsentRegion> ConsentRegionNamed(std::string_view name) {
    if (name == "yes") return ConsentRegion::Inside;
    if (name == "no") return ConsentRegion::Outside;
    if (name == "unknown") return ConsentRegion::Unknown;
    return std::nullopt;
}

std::optional<DesktopConsent::Settings> DesktopConsent::Read(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return Settings{};
    const std::filesystem::path file = dataFolder / kFileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return Settings{};
    std::ifstream input(file);
    std::stringstream whole;
    if (input) whole << input.rdbuf();
    const std::string text = whole.str();

    Settings settings;
    bool readable = static_cast<bool>(input);
    // Only '#' starts a comment here: any other line is a setting or makes the file unreadable.
    for (const KeyValueLine& line : ReadKeyValueText(text, "#")) {
        // Stops after the first bad line, so that a good line further down cannot set `readable`
        // back to true.
        if (!readable) break;
        if (line.kind != KeyValueLineKind::Pair) {
            readable = false;
        } else if (line.key == "region") {
            // A word other than the three known ones leaves the field empty, and that makes the
            // whole file unreadable. When a key occurs twice, the later value replaces the earlier
            // one.
            settings.region = ConsentRegionNamed(line.value);
            readable = settings.region.has_value();
        } else if (line.key == "consent") {
            settings.consent = YesOrNo(line.value);
            readable = settings.consent.has_value();
        } else {
            readable = false;
        }
    }
    if (readable) {
        // Forgets the reported text, so the same corruption is logged again if it comes back after
        // the file was readable.
        m_reportedCorruptFile.clear();
        return settings;
    }
    if (m_reportedCorruptFile != text) {
        Log::Warning("consent settings in " + file.string() + " cannot be read; the consent stays unknown");
        m_reportedCorruptFile = text;
    }
    return std::nullopt;
}

ConsentStatus DesktopConsent::Status(const std::filesystem::path& dataFolder) {
    const std::optional<Settings> settings = Read(dataFolder);
    // An unreadable file alone gives no answer, but an override still does: with Inside, such a
    // file leads to NO_USER_CONSENT, since no consent can be read from it.
    if (!settings && !m_regionOverride) return ConsentStatus::SDK_NOT_INITIALIZED;
    const ConsentRegion region =
        m_regionOverride.value_or(settings && settings->region ? *settings->region : ConsentRegion::Outside);
    switch (region) {
        case ConsentRegion::Outside: return ConsentStatus::HAS_USER_CONSENT;
        case ConsentRegion::Inside:
            return settings && settings->consent.value_or(false) ? ConsentStatus::HAS_USER_CONSENT
                                                                 : ConsentStatus::NO_USER_CONSENT;
        case ConsentRegion::Unknown: break;
    }
    return ConsentStatus::SDK_NOT_INITIALIZED;
}

void DesktopConsent::RecordConsent(const std::filesystem::path& dataFolder, bool consent) {
    if (dataFolder.empty()) return;
    const std::optional<Settings> settings = Read(dataFolder);
    std::string text;
    // The whole file is replaced, so the region just read has to be written back. The override is
    // not stored: with region=yes in the file, passing false writes region=yes and consent=no.
    if (settings && settings->region) text += "region=" + std::string(RegionName(*settings->region)) + "\n";
    text += std::string("consent=") + (consent ? "yes" : "no") + "\n";
    if (!WriteFileDurably(dataFolder / kFileName, text)) {
        Log::Warning("cannot write " + (dataFolder / kFileName).string() + "; the consent lasts only for this run");
    }
}

}  // namespace tw::platform
