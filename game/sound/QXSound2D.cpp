/*
 * Plays a looping music track, effects addressed by id and one-shots without one, all through
 * AudioSource components on the manager's own object. The static calls act through g_instance,
 * which Awake claims and OnDestroy or the destructor gives up. An effect takes over an idle source
 * from the table or gets a new one, and its entry stays after the sound ends, until the source is
 * reused or the periodic check drops it. The mute switches are held outside the instance, so they
 * carry over from one manager to the next.
 */
#include "game/sound/QXSound2D.h"

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"

namespace tw::game {

namespace {

QXSound2D* g_instance = nullptr;
std::string g_lastPlayingBgMusicName;

/// Each switch is read from the saved preferences once, then served from here.
struct CachedSwitch {
    std::string_view key;
    std::optional<bool> value;

    bool Get() {
        // Only a stored 1 means on; a key not yet saved reads as 0, so nothing is muted by
        // default.
        if (!value) value = PlayerPrefs::GetInt(key, 0) == 1;
        return *value;
    }
    void Set(bool on) {
        value = on;
        PlayerPrefs::SetInt(key, on ? 1 : 0);
        PlayerPrefs::Save();
    }
};

CachedSwitch g_mute{QXSound2D::KEY_MUTE, std::nullopt};
CachedSwitch g_muteSoundEffect{QXSound2D::KEY_MUTE_SOUND_EFFECT, std::nullopt};
CachedSwitch g_muteBackground{QXSound2D::KEY_MUTE_BACKGROUND, std::nullopt};

// A missing audio system counts as silent, just like one without output.
bool Audible() {
    const AudioSystem* system = AudioSystem::Current();
    return system && system->audible();
}

}  // namespace

Event<bool> QXSound2D::OnMuteCallback;

// A world torn down without hooks never calls OnDestroy; the manager must not
// outlive itself as the instance.
QXSound2D::~QXSound2D() {
    if (g_instance == this) g_instance = nullptr;
}

QXSound2D* QXSound2D::Instance() { return g_instance; }

void QXSound2D::Awake() {
    // A second manager would split the effects between two tables; it stays inert.
    if (g_instance) return;
    g_instance = this;
    gameObject().AddComponent<AudioListener>();
    // The saved switch has to be applied here, because reading it changes no volume by itself.
    AudioListener::SetVolume(Mute() ? 0.0f : 1.0f);
    AudioSource& background = AddSource(ESoundLoop::Loop);
    background.SetMute(MuteBackground());
    m_bgAudioSource = background;
    // One-shots get a source of their own: on the music source they would fall
    // silent whenever the player turns the music off.
    m_oneShotSource = AddSource(ESoundLoop::Once);
}

void QXSound2D::Start() {
    // An inert second manager owns no effects, so it schedules no check.
    if (g_instance != this) return;
    // Game time: finished effects are recycled while play runs; a stopped level keeps its voices.
    InvokeRepeating("CheckEffectAudioSource", 1.0f, 1.0f, [this] { CheckEffectAudioSource(); });
}

void QXSound2D::OnDestroy() {
    // An inert manager being destroyed must not unseat the serving one or clear its music name.
    if (g_instance != this) return;
    g_instance = nullptr;
    // The music went with the source; a later manager must be able to start it again.
    g_lastPlayingBgMusicName.clear();
}

// The game object owns the new source; the manager keeps only handles, which turn empty if the
// source is destroyed. Play-on-awake is off because the clip is assigned later.
AudioSource& QXSound2D::AddSource(ESoundLoop loop) {
    auto source = std::make_unique<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(loop == ESoundLoop::Loop);
    return static_cast<AudioSource&>(gameObject().AttachComponent(std::move(source)));
}

// Real time, so effect ages keep growing while game time is stopped.
double QXSound2D::Now() const { return runtime().clock().realtimeSinceStartup(); }

// The pointer leads into the map and is good only until that entry is erased.
QXSound2D::PlayingEffectInfo* QXSound2D::Find(int id) {
    auto found = m_allEffectDict.find(id);
    return found == m_allEffectDict.end() ? nullptr : &found->second;
}

// --- Background music -------------------------------------------------------------

void QXSound2D::PlayBackgroundMusic(std::string_view name, float volume) {
    QXSound2D* self = g_instance;
    // The name alone decides: asking again for a paused track neither restarts nor resumes it, and
    // a new volume is ignored.
    if (!self || !self->m_bgAudioSource || name == g_lastPlayingBgMusicName) return;
    // A game without sound output has nothing to report about missing music.
    if (!Audible()) return;
    std::shared_ptr<AudioClip> clip = AudioClips::Load(std::string(audioClipPathPrefix) + std::string(name));
    if (!clip) {
        Log::Warning("QXSound2D: not found audio clip " + std::string(name));
        return;
    }
    // Remembered only once the clip is loaded, so a name that failed can be tried again.
    g_lastPlayingBgMusicName = std::string(name);
    AudioSource& background = *self->m_bgAudioSource;
    background.SetClip(std::move(clip));
    background.SetVolume(volume);
    background.Play();
    // Muted music is started all the same, so turning the switch off later brings in a track
    // already under way.
    background.SetMute(MuteBackground());
}

void QXSound2D::PauseBackgroundMusic() {
    if (AudioSource* background = BackgroundSource()) background->Pause();
}

void QXSound2D::ResumeBackgroundMusic() {
    if (AudioSource* background = BackgroundSource()) background->UnPause();
}

const std::string& QXSound2D::LastPlayingBgMusicName() { return g_lastPlayingBgMusicName; }

AudioSource* QXSound2D::BackgroundSource() { return g_instance ? g_instance->m_bgAudioSource.Get() : nullptr; }

// --- Effects ------------------------------------------------------------------------

QXSound2D::PlayingEffectInfo QXSound2D::TakeReusableEffect() {
    // Whatever is returned is not in the table: the caller must insert it under a new id. From
    // then on the source's former id finds nothing.
    const double now = Now();
    for (auto entry = m_allEffectDict.begin(); entry != m_allEffectDict.end();) {
        PlayingEffectInfo& info = entry->second;
        if (!info.Source) {
            // Destroyed from outside: nothing left to reuse.
            entry = m_allEffectDict.erase(entry);
            continue;
        }
        // A paused effect is silent but still belongs to its id, so it is passed over. The age
        // test is strict: a source started at 5.00 s is skipped at 5.05 s even if it is not
        // playing, and can be taken at 5.20 s.
        if (!info.Source->isPlaying() && !info.IsPause && now - info.StartTime > EFFECT_MIN_PLAY_TIME) {
            // Copied first, because erasing the entry destroys what `info` refers to.
            PlayingEffectInfo taken = info;
            m_allEffectDict.erase(entry);
            return taken;
        }
        ++entry;
    }
    PlayingEffectInfo added;
    added.Source = AddSource(ESoundLoop::Once);
    // The size is read before the new entry goes in: with 0 or 1 effects in the table the source
    // joins the pool, with 2 it is surplus. The mark stays with the source when it is reused.
    added.IsInPool = static_cast<int>(m_allEffectDict.size()) < EFFECT_SOURCE_POOL_SIZE;
    return added;
}

int QXSound2D::PlayEffect(const std::shared_ptr<AudioClip>& clip, ESoundLoop loop, float volume, float delay) {
    QXSound2D* self = g_instance;
    if (!self || MuteSoundEffect() || !clip) return -1;
    PlayingEffectInfo info = self->TakeReusableEffect();
    info.StartTime = self->Now();
    // Ids count up from 1 within one manager. If the source of effect 5 is reused for effect 8, a
    // caller still holding 5 reaches nothing instead of stopping somebody else's sound.
    info.KeyEffectId = ++self->m_lastEffectId;
    info.IsPause = false;
    AudioSource& source = *info.Source;
    // Loop, clip and volume are all set again, since a reused source still carries those of its
    // previous effect.
    source.SetLoop(loop == ESoundLoop::Loop);
    source.SetClip(clip);
    source.SetVolume(volume);
    if (delay > 0.0f) {
        source.PlayDelayed(delay);
    } else {
        source.Play();
    }
    self->m_allEffectDict[info.KeyEffectId] = info;
    return info.KeyEffectId;
}

void QXSound2D::PlayEffectOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    QXSound2D* self = g_instance;
    if (!self || MuteSoundEffect() || !clip || !self->m_oneShotSource) return;
    // No table entry is made, so StopAllEffect does not silence one-shots and EffectCount leaves
    // them out.
    self->m_oneShotSource->PlayOneShot(clip, volume);
}

void QXSound2D::StopEffect(int id) {
    if (id < 0 || !g_instance) return;
    PlayingEffectInfo* info = g_instance->Find(id);
    if (!info || !info->Source) return;
    info->Source->Stop();
    // The entry remains for reuse. The pause mark has to go, or both reuse and the periodic check
    // would skip this source for good.
    info->IsPause = false;
}

void QXSound2D::StopAllEffect() {
    if (!g_instance) return;
    for (auto& [id, info] : g_instance->m_allEffectDict) {
        if (!info.Source) continue;
        info.Source->Stop();
        info.IsPause = false;
    }
}

// False as well for negative ids and for ids whose entry has been reused or dropped.
bool QXSound2D::IsPlaying(int id) {
    AudioSource* source = EffectSource(id);
    return source && source->isPlaying();
}

void QXSound2D::PauseEffect(int id) {
    if (id < 0 || !g_instance) return;
    PlayingEffectInfo* info = g_instance->Find(id);
    // A finished effect is not held: marked paused it could never be reused.
    if (!info || !info->Source || !info->Source->isPlaying()) return;
    info->Source->Pause();
    // This mark is what keeps the silent source from being handed to another effect or destroyed.
    info->IsPause = true;
}

void QXSound2D::ResumeEffect(int id) {
    if (id < 0 || !g_instance) return;
    PlayingEffectInfo* info = g_instance->Find(id);
    // Only an effect held by PauseEffect is resumed; a stopped or finished one is left alone.
    if (!info || !info->Source || !info->IsPause) return;
    info->Source->UnPause();
    info->IsPause = false;
}

// Ask again instead of keeping the pointer: once the source is reused, it would control a
// different effect.
AudioSource* QXSound2D::EffectSource(int id) {
    if (id < 0 || !g_instance) return nullptr;
    PlayingEffectInfo* info = g_instance->Find(id);
    return info ? info->Source.Get() : nullptr;
}

int QXSound2D::EffectCount() { return g_instance ? static_cast<int>(g_instance->m_allEffectDict.size()) : 0; }

void QXSound2D::CheckEffectAudioSource() {
    if (static_cast<int>(m_allEffectDict.size()) <= EFFECT_SOURCE_POOL_SIZE) return;
    const double now = Now();
    // Ids are collected first and erased after the loop, because erasing the current entry would
    // invalidate the loop's iterator.
    std::vector<int> dropped;
    for (const auto& [id, info] : m_allEffectDict) {
        if (!info.Source) {
            dropped.push_back(id);
            continue;
        }
        // With four idle effects, two of them in the pool, the other two are destroyed and the
        // table is back to two.
        if (info.IsInPool || info.IsPause || info.Source->isPlaying()) continue;
        if (now - info.StartTime <= EFFECT_MIN_PLAY_TIME) continue;
        Destroy(*info.Source);
        dropped.push_back(id);
    }
    for (int id : dropped) m_allEffectDict.erase(id);
}

// --- Switches -----------------------------------------------------------------------

bool QXSound2D::Mute() { return g_mute.Get(); }

void QXSound2D::SetMute(bool mute) {
    g_mute.Set(mute);
    // The switch is stored before the event is raised, so a listener that calls Mute() gets the
    // new value. The event is raised even when the value has not changed.
    AudioListener::SetVolume(mute ? 0.0f : 1.0f);
    OnMuteCallback.Invoke(mute);
}

bool QXSound2D::MuteSoundEffect() { return g_muteSoundEffect.Get(); }

// Affects later starts only: effects already sounding play on.
void QXSound2D::SetMuteSoundEffect(bool mute) { g_muteSoundEffect.Set(mute); }

bool QXSound2D::MuteBackground() { return g_muteBackground.Get(); }

void QXSound2D::SetMuteBackground(bool mute) {
    g_muteBackground.Set(mute);
    // Without a manager the switch is only saved, and Awake applies it to the next one's source.
    if (AudioSource* background = BackgroundSource()) background->SetMute(mute);
}

void QXSound2D::ResetForTests() {
    // Only the cached copies are dropped; the saved preferences stay and are read again at the
    // next Get.
    g_mute.value.reset();
    g_muteSoundEffect.value.reset();
    g_muteBackground.value.reset();
    g_lastPlayingBgMusicName.clear();
}

}  // namespace tw::game
