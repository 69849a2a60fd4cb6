// The browser's program: the page passes its options as arguments (from the address's query),
// the saved game is read from IndexedDB, then the game runs one frame per displayed frame, or
// (with --control) only when the page's quillmere.control(line) asks. Options:
//   --control  --seed N  --lang NAME  --scene NAME  --dt SECONDS

#include <emscripten.h>
#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "core/CLanguageControl.h"
#include "core/CoreControlState.h"
#include "engine/Engine.h"
#include "engine/backend/GameLoop.h"
#include "engine/backend/web/BakedArt.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Resources.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/DataFolder.h"
#include "platform/web/NextFrame.h"
#include "platform/web/WebStorage.h"
#include "scenes/Scenes.h"

namespace {

constexpr const char* kDataFolder = "/data";
constexpr const char* kAssetsFolder = "/assets";

struct WebOptions {
    engine::RunOptions run;
    std::uint64_t seed = 0;
    bool hasSeed = false;
    std::string language;
    std::string scene;
};

// The running game; it lives as long as the page.
struct WebGame {
    WebOptions options;
    std::unique_ptr<engine::PreferenceStore> prefs;
    std::unique_ptr<engine::GameLoop> loop;
    double lastFrame = 0.0;
    bool shownFirstFrame = false;
};

WebGame* g_game = nullptr;

WebOptions ParseOptions(int argc, char** argv) {
    WebOptions options;
    options.run.title = "Quillmere";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--control") {
            options.run.control = true;
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
            options.hasSeed = true;
        } else if (arg == "--lang" && hasValue) {
            options.language = argv[++i];
        } else if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if (arg == "--dt" && hasValue) {
            const double dt = std::atof(argv[++i]);
            if (dt >= 0.001 && dt <= 1.0) options.run.dt = dt;
        } else {
            engine::log::Warn("web: unknown option {}", arg);
        }
    }
    return options;
}

void MarkFirstFrame() {
    if (g_game->shownFirstFrame) return;
    g_game->shownFirstFrame = true;
    EM_ASM({ Module.quillmereFirstFrame = performance.now(); });
}

void BrowserFrame() {
    const double now = emscripten_get_now() / 1000.0;
    const double dt = g_game->lastFrame > 0.0 ? now - g_game->lastFrame : g_game->options.run.dt;
    g_game->lastFrame = now;
    platform::web::RunNextFrameCalls();
    if (!g_game->loop->RunHostFrame(dt)) {
        emscripten_cancel_main_loop();
        return;
    }
    MarkFirstFrame();
}

void Start() {
    WebGame& game = *g_game;
    platform::DataFolder::Set(kDataFolder);
    engine::Resources::SetRoot(kAssetsFolder);
    // The baked pictures are the sprite library's cache: an exact scale is a cache hit.
    engine::SpriteLibrary::SetCacheFolder(std::string(kAssetsFolder) + "/sprites");
    engine::BakedArt::SetFolder(std::string(kAssetsFolder) + "/sprites");

    const std::uint64_t seed =
        game.options.hasSeed
            ? game.options.seed
            : (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    engine::Random::Seed(seed);
    engine::log::Info("seed {}", seed);
    if (!game.options.language.empty())
        CLanguageControl::SetDeviceLanguageOverride(game.options.language);
    CLanguageControl::CheckDevice();

    game.prefs =
        std::make_unique<engine::PreferenceStore>(std::string(kDataFolder) + "/prefs.sqlite");
    // Every commit is copied to IndexedDB, so a closed tab keeps it.
    game.prefs->SetCommitListener([] { platform::web::WebStorage::Sync(); });
    engine::PreferenceStore::Install(game.prefs.get());
    CoreControlState::Register();

    game.loop = std::make_unique<engine::GameLoop>(game.options.run);
    std::string error;
    if (!game.loop->Open(error)) {
        engine::log::Error("web: {}", error);
        return;
    }
    engine::SceneManager& scenes = game.loop->GetEngine().Scenes();
    const std::string firstScene = scenes::RegisterScenes(scenes);
    std::string scene = game.options.scene;
    if (!scene.empty() && !scenes.HasScene(scene)) {
        engine::log::Error("web: there is no scene named \"{}\"", scene);
        scene.clear();
    }
    scenes.LoadScene(scene.empty() ? firstScene : scene);
    EM_ASM({
        if (Module.quillmereStarted) Module.quillmereStarted();
    });
    if (!game.options.run.control) emscripten_set_main_loop(BrowserFrame, 0, 0);
}

}  // namespace

// The page's control entry: one command line in, one answer line out (valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* quill_control(const char* line) {
    static std::string answer;
    if (!g_game || !g_game->loop) {
        answer = R"({"ok": false, "error": "the game has not started"})";
    } else {
        platform::web::RunNextFrameCalls();
        answer = g_game->loop->HandleControlLine(line ? line : "");
        MarkFirstFrame();
    }
    return answer.c_str();
}

int main(int argc, char** argv) {
    g_game = new WebGame();
    g_game->options = ParseOptions(argc, argv);
    platform::web::WebStorage::Mount(kDataFolder, Start);
    // The runtime stays alive after main returns: the frames come from the browser.
    return 0;
}
