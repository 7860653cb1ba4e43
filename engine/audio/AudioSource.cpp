/*
 * Plays one main sound and a list of one-shots per source on the current system's voice pool. Play
 * starts the main sound directly; PlayDelayed puts the source on the system's waiting list, and
 * AdvanceDelay counts the time down before it calls StartMain. Both go through StopMain first, so
 * a source has at most one main voice or pending start. m_state tells what was last started, not
 * what still sounds: a clip that runs out leaves it at Playing, so isPlaying asks the pool as
 * well.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"

namespace tw {

VoicePool* AudioSource::Voices() {
    AudioSystem* system = AudioSystem::Current();
    return system ? system->voices() : nullptr;
}

void SourceClip::Name(std::string resourcePath) {
    path = std::move(resourcePath);
    // Resolve loads only when clip is null, so the old clip has to go first.
    clip.reset();
    Resolve();
}

bool SourceClip::Resolve() {
    // Without audio, Load quietly gives nothing and remembers nothing: a later Play tries again.
    if (!clip && !path.empty()) clip = AudioClips::Load(path);
    return clip != nullptr;
}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // The path is read before the move below empties the pointer.
    m_clip.path = clip ? clip->path() : std::string();
    m_clip.clip = std::move(clip);
}

void AudioSource::SetClipPath(std::string resourcePath) { m_clip.Name(std::move(resourcePath)); }

void AudioSource::SetVolume(float volume) {
    m_volume = ClampVolume(volume);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    VoicePool* voices = Voices();
    if (!voices) return;
    voices->SetVolume(m_voice, effectiveVolume());
    for (const OneShot& oneShot : m_oneShots) voices->SetVolume(oneShot.voice, effectiveVolume() * oneShot.volumeScale);
}

void AudioSource::Play() {
    StopMain();
    // Clears a pause left from before, which StartMain does not do; otherwise isPlaying would stay
    // false. One-shots held by that pause go on too.
    SetVoicesPaused(false);
    StartMain();
}

void AudioSource::PlayDelayed(float seconds) {
    // Written as a negation so that NaN, like zero and negative delays, starts the clip at once.
    if (!(seconds > 0.0f)) {
        Play();
        return;
    }
    StopMain();
    SetVoicesPaused(false);
    AudioSystem* system = AudioSystem::Current();
    if (!system || !system->voices() || !m_clip.Resolve()) return;
    m_delayRemaining = seconds;
    m_state = State::Waiting;
    system->AddWaiting(*this);
}

// The delay runs on real (unscaled) time, like the sound itself: a delay meant to
// line a sound up with others must not stretch in slow motion, nor hang while the
// time scale is 0 behind a pause menu. AudioListener's pause does hold it.
void AudioSource::AdvanceDelay(double seconds) {
    if (m_state != State::Waiting || m_paused) return;
    m_delayRemaining -= seconds;
    // A delay given as a float is not exact in binary; a microsecond short is due.
    if (m_delayRemaining > 1e-6) return;
    // StartMain changes the state without touching the waiting list, so the source must leave the
    // list here.
    if (AudioSystem* system = AudioSystem::Current()) system->RemoveWaiting(*this);
    StartMain();
}

void AudioSource::StartMain() {
    // Set first, so that each early return below leaves the source stopped.
    m_state = State::Stopped;
    VoicePool* voices = Voices();
    if (!voices || !m_clip.Resolve() || !m_clip.clip->samples()) return;
    m_voice = voices->Start(*m_clip.clip->samples(), m_loop ? Looping::Forever : Looping::Once, effectiveVolume());
    if (m_voice.channel < 0) return;
    // Held apart from m_clip, so SetClip during playback cannot free the samples this voice is
    // reading.
    m_voiceClip = m_clip.clip;
    m_state = State::Playing;
}

void AudioSource::StopMain() {
    if (m_state == State::Waiting) {
        if (AudioSystem* system = AudioSystem::Current()) system->RemoveWaiting(*this);
    }
    // The voice stops before m_voiceClip lets go, as that may be the last holder of its samples.
    if (VoicePool* voices = Voices()) voices->Stop(m_voice);
    m_voice = {};
    m_voiceClip.reset();
    m_state = State::Stopped;
}

void AudioSource::Stop() {
    StopMain();
    if (VoicePool* voices = Voices()) {
        for (const OneShot& oneShot : m_oneShots) voices->Stop(oneShot.voice);
    }
    m_oneShots.clear();
    m_paused = false;
}

void AudioSource::SetVoicesPaused(bool paused) {
    m_paused = paused;
    VoicePool* voices = Voices();
    if (!voices) return;
    voices->SetPaused(m_voice, paused);
    for (const OneShot& oneShot : m_oneShots) voices->SetPaused(oneShot.voice, paused);
}

void AudioSource::Pause() {
    // Pausing nothing would leave a stopped source refusing to report its next Play.
    if (m_state == State::Stopped && m_oneShots.empty()) return;
    SetVoicesPaused(true);
}

void AudioSource::UnPause() {
    if (m_paused) SetVoicesPaused(false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    VoicePool* voices = Voices();
    if (!voices || !clip || !clip->samples()) return;
    // Finished one-shots stay listed, holding their clips, until this sweep or a Stop.
    std::erase_if(m_oneShots, [voices](const OneShot& oneShot) { return !voices->IsPlaying(oneShot.voice); });
    OneShot oneShot;
    oneShot.volumeScale = ClampVolume(volumeScale);
    // A source at volume 0.5 with a scale of 0.5 starts this voice at 0.25. The scale is stored so
    // ApplyVolume can repeat the product later.
    oneShot.voice = voices->Start(*clip->samples(), Looping::Once, effectiveVolume() * oneShot.volumeScale);
    if (oneShot.voice.channel < 0) return;
    oneShot.clip = clip;
    // A one-shot added during a pause has to wait with the others until UnPause.
    if (m_paused) voices->SetPaused(oneShot.voice, true);
    m_oneShots.push_back(std::move(oneShot));
}

bool AudioSource::isPlaying() const {
    if (m_paused) return false;
    if (m_state == State::Waiting) return true;
    VoicePool* voices = Voices();
    if (!voices) return false;
    if (m_state == State::Playing && voices->IsPlaying(m_voice)) return true;
    for (const OneShot& oneShot : m_oneShots) {
        if (voices->IsPlaying(oneShot.voice)) return true;
    }
    return false;
}

void AudioSource::OnEnable() {
    if (m_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace tw
