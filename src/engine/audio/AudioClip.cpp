/*
 * Keeps sounds as clips and finds them by name. A file-backed clip fills its mutable fields in two
 * stages: ReadHeader gets rate, channels and length, and LoadSamples gets the PCM data, falling
 * back to made samples or silence. The const accessors trigger whichever stage they need, so a
 * first call may read a file or run the fallback. The library functions share one Library object,
 * which holds the clips, the names already reported missing and the sound folder.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/audio/WaveFile.h"
#include "engine/util/Log.h"

#ifndef QUILL_DEFAULT_SOUNDS
#define QUILL_DEFAULT_SOUNDS "sounds"
#endif

namespace engine {

namespace {

std::atomic<std::uint64_t> g_nextClipId{1};

struct Library {
    std::map<std::string, AudioClipPtr> clips;
    std::set<std::string> reportedMissing;
    std::string soundFolder;
    // Separate from the string, so that a folder set to an empty string still counts as set.
    bool soundFolderSet = false;
};

// Built on the first call, so clips can be registered even while other static objects are being
// initialised.
Library& TheLibrary() {
    static Library library;
    return library;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_sampleRate(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      m_channels(channels > 0 ? channels : 1),
      m_id(g_nextClipId.fetch_add(1)) {
    // There is no file behind this clip, so the accessors must not try to read one.
    m_headerRead = true;
    // m_channels is already at least 1 here, which SetSamples relies on when it divides.
    SetSamples(std::move(m_samples));
}

AudioClip::AudioClip(std::string name, std::string file, SampleMaker fallback)
    : m_name(std::move(name)),
      m_file(std::move(file)),
      m_fallback(std::move(fallback)),
      m_id(g_nextClipId.fetch_add(1)) {}

// Uses m_channels for the frame arithmetic, so callers set that first. With 2 channels, 7 samples
// are cut to 6 and give 3 frames.
void AudioClip::SetSamples(std::vector<float> samples) const {
    m_samples = std::move(samples);
    // A trailing partial frame could not be played by any device: drop it.
    m_samples.resize(m_samples.size() - m_samples.size() % static_cast<std::size_t>(m_channels));
    m_frames = m_samples.size() / static_cast<std::size_t>(m_channels);
    m_loaded = true;
}

void AudioClip::ReadHeader() const {
    if (m_headerRead) return;
    // Marked before the read, so the header is tried only once whether or not it succeeds.
    m_headerRead = true;
    if (std::optional<wav::Info> info = wav::ReadInfo(m_file)) {
        m_sampleRate = info->sampleRate;
        m_channels = info->channels;
        m_frames = info->frames;
        m_fileUsable = true;
        return;
    }
    // Without a usable file the fallback decides the length.
    LoadSamples();
}

void AudioClip::LoadSamples() const {
    // Both outcomes below end in SetSamples, which sets m_loaded, so a failed read is not tried or
    // logged again.
    if (m_loaded) return;
    m_headerRead = true;
    wav::Info info;
    if (std::optional<std::vector<float>> read = wav::ReadSamples(m_file, &info)) {
        m_sampleRate = info.sampleRate;
        m_channels = info.channels;
        m_fileUsable = true;
        SetSamples(std::move(*read));
        return;
    }
    // The header may have read well even though the samples did not. File() then turns empty, and
    // the rate, channels and length are replaced to match the fallback.
    m_fileUsable = false;
    m_sampleRate = kDefaultSampleRate;
    m_channels = 1;
    if (m_fallback) {
        log::Warn("audio: {} is missing or unreadable; clip \"{}\" is made in place", m_file,
                  m_name);
        SetSamples(m_fallback());
    } else {
        log::Warn("audio: {} is missing or unreadable; clip \"{}\" is silent", m_file, m_name);
        SetSamples({});
    }
}

const std::vector<float>& AudioClip::Samples() const {
    LoadSamples();
    return m_samples;
}

int AudioClip::SampleRate() const {
    ReadHeader();
    return m_sampleRate;
}

int AudioClip::Channels() const {
    ReadHeader();
    return m_channels;
}

std::size_t AudioClip::FrameCount() const {
    ReadHeader();
    return m_frames;
}

const std::string& AudioClip::File() const {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string kNone;
    ReadHeader();
    return m_fileUsable ? m_file : kNone;
}

AudioClipPtr AudioLibrary::Register(AudioClipPtr clip) {
    if (!clip) return clip;
    Library& lib = TheLibrary();
    lib.reportedMissing.erase(clip->Name());
    lib.clips[clip->Name()] = clip;
    return clip;
}

AudioClipPtr AudioLibrary::Register(std::string name, std::vector<float> samples, int sampleRate,
                                    int channels) {
    return Register(std::make_shared<const AudioClip>(std::move(name), std::move(samples),
                                                      sampleRate, channels));
}

AudioClipPtr AudioLibrary::RegisterFile(const std::string& name, SampleMaker fallback) {
    // The path is fixed here, so a later SetSoundFolder does not move clips that are already
    // registered.
    std::string file = SoundFolder() + "/" + name + ".wav";
    return Register(std::make_shared<const AudioClip>(name, std::move(file), std::move(fallback)));
}

const std::string& AudioLibrary::SoundFolder() {
    Library& lib = TheLibrary();
    if (!lib.soundFolderSet) {
        const char* env = std::getenv("QUILL_SOUNDS");
        // An empty variable counts as unset. The result is kept, so later changes to the
        // environment have no effect.
        lib.soundFolder = env && *env ? env : QUILL_DEFAULT_SOUNDS;
        lib.soundFolderSet = true;
    }
    return lib.soundFolder;
}

void AudioLibrary::SetSoundFolder(std::string folder) {
    Library& lib = TheLibrary();
    lib.soundFolder = std::move(folder);
    lib.soundFolderSet = true;
}

AudioClipPtr AudioLibrary::Find(const std::string& name) {
    Library& lib = TheLibrary();
    auto it = lib.clips.find(name);
    if (it != lib.clips.end()) return it->second;
    // insert reports true only the first time a name goes in, which limits the warning to one per
    // name.
    if (lib.reportedMissing.insert(name).second)
        log::Warn("audio clip \"{}\" is not registered", name);
    return nullptr;
}

bool AudioLibrary::Has(const std::string& name) {
    return TheLibrary().clips.count(name) != 0;
}

std::vector<std::string> AudioLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, clip] : TheLibrary().clips)
        names.push_back(name);
    return names;
}

// The sound folder is kept; the missing names are forgotten, so they can be logged again.
void AudioLibrary::Clear() {
    TheLibrary().clips.clear();
    TheLibrary().reportedMissing.clear();
}

}  // namespace engine
