/*
 * Plays sounds by key. The key's SoundTemplate row names the clips and the keys it excludes or
 * stops; one clip name is picked, looked for in the language folder and then in the default one,
 * and handed to QXSound2D. s_soundIds links each key to the id of its latest tracked sound, which
 * is how the calls that take a key reach the ones that take an id. An id of -1 means there is no
 * sound to address.
 */
#include "game/sound/Common.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/ClipPath.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/sound/SoundTemplate.h"
#include "game/sound/Voice.h"

namespace tw::game {

namespace {

// Entries stay after a sound has ended, so an id here does not prove that it still plays.
// std::less<> allows lookups by string_view without building a string.
std::map<std::string, int, std::less<>> s_soundIds;
std::optional<std::string> s_localization_audio_path;
std::string s_language(Common::s_default_language);

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    // The <= keeps an empty last part: "a," gives "a" and "", and an empty text gives one empty
    // part.
    while (begin <= text.size()) {
        size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) end = text.size();
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // A non-blank character was found above, so the search from the end cannot fail.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// The keys of a comma-separated list, blanks skipped.
std::vector<std::string_view> KeyList(std::string_view text) {
    std::vector<std::string_view> keys;
    for (std::string_view part : Split(text, ',')) {
        if (std::string_view key = Trimmed(part); !key.empty()) keys.push_back(key);
    }
    return keys;
}

/// One of the colon-separated names, drawn uniformly; empty when there is none.
std::string_view PickName(std::string_view names) {
    if (names.empty()) return {};
    const std::vector<std::string_view> parts = Split(names, ':');
    // Split returns at least one part, so the range is never empty; "a:b" draws index 0 or 1. The
    // result is a view into the given text and lives no longer than that.
    return parts[static_cast<size_t>(Random::Range(0, static_cast<int>(parts.size())))];
}

/// Asked without loading, so that the usual miss in the language folder logs nothing.
bool ClipExists(const std::string& path) {
    if (LocateClip(AudioClips::root(), path).outcome == ClipLocation::Outcome::Found) return true;
    // Built clips live in the generated assets, a fallback folder the audio module
    // searches too but cannot be asked about quietly; the resources search the same.
    return Resources::Exists(path, "wav") || Resources::Exists(path, "ogg");
}

int IdOf(std::string_view soundKey) {
    auto found = s_soundIds.find(soundKey);
    return found == s_soundIds.end() ? -1 : found->second;
}

const SoundTemplate* FindRow(std::string_view soundKey) {
    const SoundTemplate* row = SoundTemplate::Get(soundKey);
    if (!row) Log::Warning("not found SoundEffect key:" + std::string(soundKey));
    return row;
}

}  // namespace

int Common::PlaySoundEffect(std::string_view soundKey) {
    if (!Voice::GetVoice()) return -1;
    const SoundTemplate* row = FindRow(soundKey);
    if (!row) return -1;
    // The row is passed along so that the longer overload need not look it up again.
    return PlaySoundEffect(soundKey, row->Delay, row->IsLoop ? ESoundLoop::Loop : ESoundLoop::Once, row->Volume,
                           ESoundShot::Tracked, row);
}

void Common::PlaySoundEffectOneShot(std::string_view soundKey) {
    if (!Voice::GetVoice()) return;
    const SoundTemplate* row = FindRow(soundKey);
    if (!row) return;
    PlaySoundEffect(soundKey, row->Delay, row->IsLoop ? ESoundLoop::Loop : ESoundLoop::Once, row->Volume,
                    ESoundShot::OneShot, row);
}

int Common::PlaySoundEffect(std::string_view soundKey, float delay, ESoundLoop isLoop, float volume, ESoundShot shot,
                            const SoundTemplate* st) {
    if (!Voice::GetVoice()) return -1;
    if (!st) st = FindRow(soundKey);
    if (!st) return -1;

    const std::string name(PickName(st->Name));
    if (name.empty()) {
        Log::Warning("没有指定的音效资源-播放失败:" + std::string(soundKey));
        return -1;
    }
    // Exclusion is tested before anything is stopped, so a sound that is turned away silences no
    // other.
    for (std::string_view mutexKey : KeyList(st->MutexSoundID)) {
        if (IsPlaySoundEffect(mutexKey)) {
            Log::Debug("播放声音失败[被互斥掉了!]: " + std::string(mutexKey));
            return -1;
        }
    }
    for (std::string_view stopKey : KeyList(st->MutexAndStopSoundID)) StopSoundEffect(stopKey);

    const std::string localized = LocalizationAudioPath() + name;
    const std::string plain = std::string(s_default_audio_path) + name;
    // The language folder wins when both files exist.
    const std::string* path = ClipExists(localized) ? &localized : ClipExists(plain) ? &plain : nullptr;
    if (!path) {
        Log::Warning("未找到  Audio Clip :" + localized + " 和 " + plain);
        return -1;
    }
    // Null without an audible output, or for a file that cannot be read (logged there).
    const std::shared_ptr<AudioClip> clip = AudioClips::Load(*path);
    if (!clip) return -1;

    if (shot == ESoundShot::OneShot) {
        QXSound2D::PlayEffectOneShot(clip, volume);
        // A one-shot has no id to stop or pause it by, so -1 is returned although it was played.
        // The delay and the loop setting are not used for it.
        return -1;
    }
    const int id = QXSound2D::PlayEffect(clip, isLoop, volume, delay);
    if (id == -1) return -1;
    // Playing a key again replaces its id, so an earlier sound of that key still running can be
    // reached only by the id its caller received. A failed start returns above and leaves the old
    // id in place.
    s_soundIds.insert_or_assign(std::string(soundKey), id);
    return id;
}

void Common::StopSoundEffect(std::string_view soundKey) { StopSoundEffect(IdOf(soundKey)); }

void Common::StopSoundEffect(int soundId) { QXSound2D::StopEffect(soundId); }

bool Common::IsPlaySoundEffect(std::string_view soundKey) { return IsPlaySoundEffect(IdOf(soundKey)); }

// A key that was never played gives -1, which is answered here without asking QXSound2D.
bool Common::IsPlaySoundEffect(int soundId) { return soundId >= 0 && QXSound2D::IsPlaying(soundId); }

void Common::PauseEffect(std::string_view soundKey) { PauseEffect(IdOf(soundKey)); }

void Common::PauseEffect(int soundId) { QXSound2D::PauseEffect(soundId); }

void Common::ResumeEffect(std::string_view soundKey) { ResumeEffect(IdOf(soundKey)); }

void Common::ResumeEffect(int soundId) { QXSound2D::ResumeEffect(soundId); }

void Common::PlayBackground(std::string_view key) {
    // Music follows its own switch, not the one for sound effects.
    if (!Voice::GetMusic()) return;
    const SoundTemplate* row = FindRow(key);
    if (!row) return;
    const std::string_view name = PickName(row->Name);
    if (name.empty()) {
        Log::Warning("没有指定的音效资源-播放失败:" + std::string(key));
        return;
    }
    // Only the name is taken from the row: its volume, delay and exclusions play no part, and no
    // folder is added here.
    QXSound2D::PlayBackgroundMusic(name, 1.0f);
}

const std::string& Common::LocalizationAudioPath() {
    // Built on the first call and then kept, so the language set at that moment decides the
    // folder.
    if (!s_localization_audio_path) {
        s_localization_audio_path = std::string(s_default_audio_path) + s_language + "/";
    }
    return *s_localization_audio_path;
}

void Common::SetLanguage(std::string_view language) { s_language = std::string(language); }

void Common::ResetForTests() {
    s_soundIds.clear();
    // The kept path must go along with the language, or the next lookup would still use the old
    // folder.
    s_localization_audio_path.reset();
    s_language = std::string(s_default_language);
}

}  // namespace tw::game
