#include "engine/audio/AudioClip.h"

#include <atomic>
#include <map>
#include <set>

#include "engine/util/Log.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> g_nextClipId{1};

struct Library {
    std::map<std::string, AudioClipPtr> clips;
    std::set<std::string> reportedMissing;
};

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
    // A trailing partial frame could not be played by any device: drop it.
    m_samples.resize(m_samples.size() - m_samples.size() % static_cast<std::size_t>(m_channels));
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

AudioClipPtr AudioLibrary::Find(const std::string& name) {
    Library& lib = TheLibrary();
    auto it = lib.clips.find(name);
    if (it != lib.clips.end()) return it->second;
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

void AudioLibrary::Clear() {
    TheLibrary().clips.clear();
    TheLibrary().reportedMissing.clear();
}

}  // namespace engine
