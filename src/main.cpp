// The program: reads the command line, prepares the data folder, the preference store, the
// assets and the random generator, then runs the game on the window or the headless backend.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <system_error>

#include "BuildConfig.h"
#include "core/CLanguageControl.h"
#include "core/CoreControlState.h"
#include "engine/Engine.h"
#include "engine/backend/GameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Resources.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/DataFolder.h"
#include "platform/DesktopAnalyticsSdk.h"
#include "scenes/Scenes.h"

namespace {

namespace fs = std::filesystem;

// $XDG_DATA_HOME/quillmere, else ~/.local/share/quillmere; empty when neither can be found.
std::string DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The base directory rules ignore a relative XDG_DATA_HOME.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "quillmere").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "quillmere").string();
    return {};
}

std::string AssetsFolder() {
    const char* assets = std::getenv("QUILL_ASSETS");
    if (assets && *assets) return assets;
    return QUILL_DEFAULT_ASSETS;
}

// "WxH" with each side in a sensible range.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    static const std::regex form(R"(^\s*(\d{2,5})\s*[xX]\s*(\d{2,5})\s*$)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return false;
    width = std::stoi(m[1].str());
    height = std::stoi(m[2].str());
    return width >= 100 && height >= 100 && width <= 8192 && height <= 8192;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Quillmere: a drop-and-merge number-brick puzzle in a town you build."};
    app.set_version_flag("--version", build::kVersion);

    engine::RunOptions options;
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    std::string language;
    std::string window = "540x960";
    std::string startScene;
    app.add_flag("--headless", options.headless,
                 "No window and no audio device; frames advance on a fixed step");
    app.add_flag("--control", options.control,
                 "Read one JSON command per line on standard input, answer one JSON object per "
                 "line on standard output");
    app.add_option("--data-dir", dataDir,
                   "Folder of the saved game (default $XDG_DATA_HOME/quillmere, else "
                   "~/.local/share/quillmere)");
    app.add_option("--seed", seed, "Seed of the random generator, so a run repeats exactly");
    app.add_option("--lang", language,
                   "Language (English, Korean, Japanese, or a code such as ko) instead of the "
                   "environment's");
    app.add_option("--window", window, "Window size WxH (default 540x960)");
    app.add_option("--dt", options.dt, "Fixed frame step of the headless game in seconds")
        ->check(CLI::Range(0.001, 1.0));
    app.add_option("--scene", startScene,
                   "Start in this scene instead of the game's first one (tools and tests)");
    CLI11_PARSE(app, argc, argv);

    if (!ParseWindowSize(window, options.width, options.height)) {
        fmt::print(stderr, "quillmere: --window wants WxH with sides of 100 to 8192, as 540x960\n");
        return 2;
    }

    if (dataDir.empty()) dataDir = DefaultDataFolder();
    if (dataDir.empty()) {
        fmt::print(stderr,
                   "quillmere: no data folder: set HOME or XDG_DATA_HOME, or give "
                   "--data-dir\n");
        return 1;
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        fmt::print(stderr, "quillmere: cannot create the data folder {}: {}\n", dataDir,
                   ec ? ec.message() : "not a folder");
        return 1;
    }
    platform::DataFolder::Set(dataDir);

    engine::Resources::SetRoot(AssetsFolder());
    if (!fs::is_directory(engine::Resources::Root()))
        engine::log::Warn("the assets folder {} is missing", engine::Resources::Root());

    // Without a seed the run is still repeatable afterwards: the seed drawn is logged.
    std::uint64_t runSeed =
        seed ? *seed : (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    engine::Random::Seed(runSeed);
    engine::log::Info("seed {}", runSeed);

    if (!language.empty()) CLanguageControl::SetDeviceLanguageOverride(language);
    // The language is chosen once per run; the start scene asking again later changes nothing.
    CLanguageControl::CheckDevice();

    engine::PreferenceStore prefs((fs::path(dataDir) / "prefs.sqlite").string());
    engine::PreferenceStore::Install(&prefs);
    CoreControlState::Register();
    // A scripted run moves time only when asked: the stand-in SDK answers in step with it.
    if (options.control) platform::DefaultDesktopAnalytics().SetAnswersInline(true);

    int code = 0;
    {
        engine::GameLoop loop(options);
        std::string error;
        if (!loop.Open(error)) {
            fmt::print(stderr, "quillmere: {}\n", error);
            engine::PreferenceStore::Install(nullptr);
            return 1;
        }
        engine::SceneManager& scenes = loop.GetEngine().Scenes();
        // The request is carried out by the first frame, so a control client can set
        // preferences and the clock before any scene has read them.
        const std::string firstScene = scenes::RegisterScenes(scenes);
        if (!startScene.empty() && !scenes.HasScene(startScene)) {
            fmt::print(stderr, "quillmere: there is no scene named \"{}\"\n", startScene);
            engine::PreferenceStore::Install(nullptr);
            return 2;
        }
        scenes.LoadScene(startScene.empty() ? firstScene : startScene);
        code = loop.Run();
    }
    // What the SDK was still writing (an activated configuration, events) reaches the disk.
    platform::Analytics().WaitForPending();
    engine::PreferenceStore::Install(nullptr);
    return code;
}
