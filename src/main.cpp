// The program: reads the command line, boots the game on the window or the headless backend and
// runs it. Anything that escapes the game is logged and ends the program with a non-zero code.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "BuildConfig.h"
#include "boot/Boot.h"
#include "core/TableDigest.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/util/Log.h"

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

// The pictures the build drew for the default window ($QUILL_BAKED_SPRITES; empty: none).
std::string BakedSpritesFolder() {
    const char* baked = std::getenv("QUILL_BAKED_SPRITES");
    if (baked) return baked;
    return QUILL_DEFAULT_BAKED_SPRITES;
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

// The command line, then the game; returns the program's exit code.
int RunProgram(int argc, char** argv) {
    CLI::App app{"Quillmere: a drop-and-merge number-brick puzzle in a town you build."};
    app.set_version_flag("--version", build::kVersion);

    boot::BootOptions options;
    engine::RunOptions& run = options.run;
    std::string window = "540x960";
    app.add_flag("--headless", run.headless,
                 "No window and no audio device; frames advance on a fixed step");
    app.add_flag("--control", run.control,
                 "Read one JSON command per line on standard input, answer one JSON object per "
                 "line on standard output");
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the saved game (default $XDG_DATA_HOME/quillmere, else "
                   "~/.local/share/quillmere)");
    app.add_option("--seed", options.seed,
                   "Seed of the random generator, so a run repeats exactly");
    app.add_option("--lang", options.language,
                   "Language (English, Korean, Japanese, or a code such as ko) instead of the "
                   "environment's");
    app.add_option("--window", window, "Window size WxH (default 540x960)");
    app.add_option("--dt", run.dt, "Fixed frame step of the headless game in seconds")
        ->check(CLI::Range(0.001, 1.0));
    app.add_option("--scene", options.startScene,
                   "Start in this scene instead of the game's first one (tools and tests)");
    app.add_flag("--check-board", options.checkBoard,
                 "Check the puzzle's rules at rest after every frame a shot would be taken and "
                 "log each broken one as an error (tools and tests)");
    CLI11_PARSE(app, argc, argv);

    if (!ParseWindowSize(window, run.width, run.height)) {
        fmt::print(stderr, "quillmere: --window wants WxH with sides of 100 to 8192, as 540x960\n");
        return 2;
    }
    if (options.dataDir.empty()) options.dataDir = DefaultDataFolder();
    options.assetsDir = AssetsFolder();
    // The build checked the shipped tables (stamp_tables); other tables are checked at start.
    options.checkedTablesDigest = tablecheck::ReadDigestFile(QUILL_DEFAULT_TABLES_DIGEST);
    engine::SpriteLibrary::SetBakedFolder(BakedSpritesFolder());

    try {
        std::unique_ptr<boot::RunningGame> game = boot::Boot(options);
        return game->Run();
    } catch (const boot::BootError& error) {
        fmt::print(stderr, "quillmere: {}\n", error.what());
        return error.ExitCode();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever escapes the game ends it with its reason in the log, never silently.
    try {
        return RunProgram(argc, argv);
    } catch (const std::exception& error) {
        engine::log::Error("the game stopped on an unexpected error: {}", error.what());
    } catch (...) {
        engine::log::Error("the game stopped on an unexpected error");
    }
    return 1;
}
