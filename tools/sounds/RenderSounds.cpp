// Renders every sound of the game into the sound folder once, at build time, so the game never
// synthesizes while a player waits: `render_sounds FOLDER` writes FOLDER/<clip name>.wav for each
// design (32-bit float, the exact samples the design makes).
#include <fmt/format.h>

#include <cstdio>
#include <string>

#include "app/sound/GameSoundBank.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WaveFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "usage: render_sounds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    int written = 0;
    for (const GameSoundBank::Design& design : GameSoundBank::Designs()) {
        const std::string path = folder + "/" + design.clip + ".wav";
        if (!engine::wav::WriteFloat(path, design.make(), engine::AudioClip::kDefaultSampleRate)) {
            fmt::print(stderr, "render_sounds: cannot write {}\n", path);
            return 1;
        }
        ++written;
    }
    fmt::print("render_sounds: {} sounds in {}\n", written, folder);
    return 0;
}
