#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Makes a clip's samples (mono, at the default rate) when its file cannot be read.
using SampleMaker = std::function<std::vector<float>()>;

// A piece of sound as PCM samples: floats in [-1, 1], interleaved when it has more than one
// channel. A clip is either made from samples in memory or backed by a WAV file that is read only
// when someone needs it: the header when its length is asked (a silent device needs no more),
// the samples when they are asked. A device that can load the file itself (the mixer) does so
// and never asks for the samples. Clips are immutable once made and shared by every source that
// plays them, so a device may cache its own converted copy under Id(). Main thread only.
class AudioClip {
  public:
    // The rate every clip the game synthesizes is made at.
    static constexpr int kDefaultSampleRate = 44100;

    // A clip from samples (interleaved for channels > 1). A rate or channel count below 1 is
    // taken as the default rate / mono.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate,
              int channels = 1);
    // A clip backed by a WAV file, read on first use. When the file is missing or unreadable,
    // `fallback` (if any) makes the samples instead, logged once; without one the clip is empty.
    AudioClip(std::string name, std::string file, SampleMaker fallback);

    const std::string& Name() const { return m_name; }
    // The samples; reads (or makes) them on the first call for a file-backed clip.
    const std::vector<float>& Samples() const;
    int SampleRate() const;
    int Channels() const;
    // Frames (one sample per channel) in the clip; a file-backed clip reads only its header.
    std::size_t FrameCount() const;
    // Playing time in seconds.
    double Length() const { return static_cast<double>(FrameCount()) / SampleRate(); }
    // A number unique to this clip for the run, for caches keyed by clip.
    std::uint64_t Id() const { return m_id; }
    // The file behind the clip when there is one and it reads as a WAV file; empty otherwise.
    const std::string& File() const;
    // Whether the samples are held in memory now (tests of lazy loading).
    bool SamplesLoaded() const { return m_loaded; }

  private:
    void ReadHeader() const;
    void LoadSamples() const;
    void SetSamples(std::vector<float> samples) const;

    std::string m_name;
    std::string m_file;
    SampleMaker m_fallback;
    // Filled lazily for a file-backed clip; set at construction otherwise.
    mutable std::vector<float> m_samples;
    mutable int m_sampleRate = kDefaultSampleRate;
    mutable int m_channels = 1;
    mutable std::size_t m_frames = 0;
    mutable bool m_headerRead = false;
    mutable bool m_loaded = false;
    mutable bool m_fileUsable = false;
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
    // Registers a clip backed by the file "<name>.wav" in the sound folder, read on first use,
    // with `fallback` making the same samples when the file cannot be read. Touches no file.
    static AudioClipPtr RegisterFile(const std::string& name, SampleMaker fallback);
    // The folder of the rendered sound files: $QUILL_SOUNDS when set, else the folder the build
    // renders them into.
    static const std::string& SoundFolder();
    static void SetSoundFolder(std::string folder);
    // The clip of a name, or null (logged once per name) when none is registered.
    static AudioClipPtr Find(const std::string& name);
    static bool Has(const std::string& name);
    // Names of every registered clip, sorted.
    static std::vector<std::string> Names();
    // Forgets every clip (tests, shut-down).
    static void Clear();
};

}  // namespace engine
