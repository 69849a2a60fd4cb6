#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A piece of sound held in memory as PCM samples: floats in [-1, 1], interleaved when it has more
// than one channel. Clips are immutable once made and shared by every source that plays them, so
// a device may cache its own converted copy under Id().
class AudioClip {
  public:
    // The rate every clip the game synthesizes is made at.
    static constexpr int kDefaultSampleRate = 44100;

    // A clip from samples (interleaved for channels > 1). A rate or channel count below 1 is
    // taken as the default rate / mono.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate,
              int channels = 1);

    const std::string& Name() const { return m_name; }
    const std::vector<float>& Samples() const { return m_samples; }
    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    // Frames (one sample per channel) in the clip.
    std::size_t FrameCount() const {
        return m_samples.size() / static_cast<std::size_t>(m_channels);
    }
    // Playing time in seconds.
    double Length() const { return static_cast<double>(FrameCount()) / m_sampleRate; }
    // A number unique to this clip for the run, for caches keyed by clip.
    std::uint64_t Id() const { return m_id; }

  private:
    std::string m_name;
    std::vector<float> m_samples;
    int m_sampleRate;
    int m_channels;
    std::uint64_t m_id;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The clips of the game by name, filled at start-up (synthesized or loaded) and read by sources
// and the music player. Registering a name again replaces the clip; sources already holding the
// old one keep it alive until they let go.
class AudioLibrary {
  public:
    // Adds (or replaces) a clip under its own name; returns it for convenience.
    static AudioClipPtr Register(AudioClipPtr clip);
    // Makes a clip from samples and registers it.
    static AudioClipPtr Register(std::string name, std::vector<float> samples,
                                 int sampleRate = AudioClip::kDefaultSampleRate, int channels = 1);
    // The clip of a name, or null (logged once per name) when none is registered.
    static AudioClipPtr Find(const std::string& name);
    static bool Has(const std::string& name);
    // Names of every registered clip, sorted.
    static std::vector<std::string> Names();
    // Forgets every clip (tests, shut-down).
    static void Clear();
};

}  // namespace engine
