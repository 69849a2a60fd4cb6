/*
 * Runs the music as tracks whose level moves by a rate per second: one current track and a list of
 * those fading out. Play, Stop and CrossFade only set up levels and rates; Update moves them each
 * frame and sends the result to Audio. Tracks loop, so a voice ends only when it is stopped, and
 * its id must not be dropped before that or before it moves to the fading list.
 */
#include "engine/audio/MusicPlayer.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Frame times summed in floats stop a hair short of a fade's end; that close is the end.
constexpr float kFadeSlack = 1e-4f;

// Level change per second for a full fade: 2 seconds gives 0.5. Zero or negative times give 0,
// which means no fade.
float RateFor(float seconds) {
    return seconds > 0.0f ? 1.0f / seconds : 0.0f;
}

}  // namespace

void MusicPlayer::Play(const AudioClipPtr& clip, float fadeIn) {
    if (!clip) {
        log::Warn("music: asked to play no clip");
        return;
    }
    for (Track& t : m_fading)
        Audio::Stop(t.voice);
    m_fading.clear();
    if (m_hasCurrent && m_current.clip == clip && Audio::IsPlaying(m_current.voice)) {
        if (fadeIn > 0.0f) {
            // The level is left where it stands, so from 0.4 a 2-second fade needs only 1.2
            // seconds to reach full.
            m_current.rate = RateFor(fadeIn);
        } else {
            m_current.level = 1.0f;
            m_current.rate = 0.0f;
        }
        Apply(m_current);
        return;
    }
    if (m_hasCurrent) Audio::Stop(m_current.voice);
    StartCurrent(clip, fadeIn);
}

void MusicPlayer::Play(const std::string& clipName, float fadeIn) {
    AudioClipPtr clip = AudioLibrary::Find(clipName);
    if (clip) Play(clip, fadeIn);
}

void MusicPlayer::Stop(float fadeOut) {
    // Tracks already fading out are left to finish at their own rate.
    if (!m_hasCurrent) return;
    FadeOutCurrent(fadeOut);
}

void MusicPlayer::CrossFade(const AudioClipPtr& clip, float seconds) {
    if (!clip) {
        log::Warn("music: asked to cross-fade to no clip");
        return;
    }
    if (m_hasCurrent && m_current.clip == clip && Audio::IsPlaying(m_current.voice)) {
        Play(clip, seconds);
        return;
    }
    // A track that was still fading out is cut so at most two tracks sound during a cross-fade.
    for (Track& t : m_fading)
        Audio::Stop(t.voice);
    m_fading.clear();
    // Has to precede StartCurrent, which overwrites m_current and with it the old voice's id.
    if (m_hasCurrent) FadeOutCurrent(seconds);
    StartCurrent(clip, seconds);
}

void MusicPlayer::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_hasCurrent) Apply(m_current);
    for (const Track& t : m_fading)
        Apply(t);
}

bool MusicPlayer::IsPlaying() const {
    return m_hasCurrent && Audio::IsPlaying(m_current.voice);
}

AudioClipPtr MusicPlayer::Current() const {
    return m_hasCurrent ? m_current.clip : nullptr;
}

float MusicPlayer::FadeLevel() const {
    return m_hasCurrent ? m_current.level : 0.0f;
}

VoiceId MusicPlayer::CurrentVoice() const {
    return m_hasCurrent ? m_current.voice : 0;
}

void MusicPlayer::Update(double unscaledDeltaTime) {
    // A negative step counts as 0, so fades cannot run backwards.
    float dt = static_cast<float>(std::max(0.0, unscaledDeltaTime));
    if (m_hasCurrent && m_current.rate != 0.0f) {
        m_current.level = std::clamp(m_current.level + m_current.rate * dt, 0.0f, 1.0f);
        // A level of 0.99995 is taken as 1, and the zero rate ends the updates for this track.
        if (m_current.level >= 1.0f - kFadeSlack) {
            m_current.level = 1.0f;
            m_current.rate = 0.0f;
        }
        Apply(m_current);
    }
    for (auto it = m_fading.begin(); it != m_fading.end();) {
        it->level = std::max(0.0f, it->level + it->rate * dt);
        // Stopping the voice here is what finally ends a faded track, as it would otherwise loop
        // on silently.
        if (it->level <= kFadeSlack) {
            Audio::Stop(it->voice);
            it = m_fading.erase(it);
        } else {
            Apply(*it);
            ++it;
        }
    }
}

void MusicPlayer::Reset() {
    for (Track& t : m_fading)
        Audio::Stop(t.voice);
    m_fading.clear();
    if (m_hasCurrent) Audio::Stop(m_current.voice);
    m_hasCurrent = false;
    m_current = {};
    m_volume = 1.0f;
}

void MusicPlayer::Apply(const Track& track) const {
    Audio::SetVolume(track.voice, m_volume * track.level);
}

// Leaves no current track, so IsPlaying turns false at once even though the sound may still be
// fading.
void MusicPlayer::FadeOutCurrent(float seconds) {
    Track out = m_current;
    m_hasCurrent = false;
    m_current = {};
    // A track at level 0, such as one replaced before its first Update, has nothing to fade.
    if (seconds <= 0.0f || out.level <= 0.0f) {
        Audio::Stop(out.voice);
        return;
    }
    // The fade takes `seconds` from full volume; from a lower level it ends sooner in proportion.
    out.rate = -RateFor(seconds);
    // From level 0.5 with 2 seconds asked, the rate is -0.5 and the fade lasts 1 second.
    m_fading.push_back(out);
}

// Expects the previous current track to have been stopped or moved to the fading list already.
void MusicPlayer::StartCurrent(const AudioClipPtr& clip, float fadeIn) {
    Track t;
    t.clip = clip;
    t.level = fadeIn > 0.0f ? 0.0f : 1.0f;
    t.rate = RateFor(fadeIn);
    t.voice = Audio::Play(clip, m_volume * t.level, true, VoiceKind::Music);
    m_current = t;
    // When no voice could be started there is no current track, and the getters ignore what
    // m_current holds.
    m_hasCurrent = t.voice != 0;
}

}  // namespace engine
