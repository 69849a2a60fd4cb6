// The browser's program: the page passes its options as arguments (from the address's query),
// the saved game is read from IndexedDB, the game boots as the desktop's does, then it runs one
// frame per displayed frame, or (with --control) only when the page's quillmere.control(line) asks.
// Options:
//   --control  --seed N  --lang NAME  --scene NAME  --dt SECONDS

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "boot/Boot.h"
#include "core/StoreNotice.h"
#include "core/TableDigest.h"
#include "engine/audio/AudioClip.h"
#include "engine/backend/web/BakedArt.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"
#include "platform/web/NextFrame.h"
#include "platform/web/WebStorage.h"

namespace {

constexpr const char* kDataFolder = "/data";
constexpr const char* kAssetsFolder = "/assets";

// The running game; it lives as long as the page.
struct WebGame {
    boot::BootOptions options;
    std::unique_ptr<boot::RunningGame> running;
    double lastFrame = 0.0;
    bool shownFirstFrame = false;
};

WebGame* g_game = nullptr;

boot::BootOptions ParseOptions(int argc, char** argv) {
    boot::BootOptions options;
    options.dataDir = kDataFolder;
    options.assetsDir = kAssetsFolder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--control") {
            options.run.control = true;
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--lang" && hasValue) {
            options.language = argv[++i];
        } else if (arg == "--scene" && hasValue) {
            options.startScene = argv[++i];
        } else if (arg == "--dt" && hasValue) {
            const double dt = std::atof(argv[++i]);
            if (dt >= 0.001 && dt <= 1.0) options.run.dt = dt;
        } else {
            engine::log::Warn("web: unknown option {}", arg);
        }
    }
    // A first visit's saved game is made once the first frame is up (CreateSavedGame).
    options.putOffNewSavedGame = true;
    // The build checked the tables it packed (stamp_tables).
    options.checkedTablesDigest =
        tablecheck::ReadDigestFile(std::string(kAssetsFolder) + "/tables.digest");
    return options;
}

// Makes a first visit's saved game: everything set so far reaches the new file in one commit,
// copied to IndexedDB after it; a file that cannot be made after all gets the notice a start that
// cannot save shows.
void CreateSavedGame() {
    engine::PreferenceStore& prefs = g_game->running->Prefs();
    if (!prefs.FileIsPutOff()) return;
    prefs.CreateFile();
    StoreNotice::ShowIfNotSaving(prefs);
}

void MarkFirstFrame() {
    if (g_game->shownFirstFrame) return;
    g_game->shownFirstFrame = true;
    EM_ASM({ Module.quillmereFirstFrame = performance.now(); });
    // At the start of the next frame, so the browser shows this one first.
    platform::web::PostNextFrame(CreateSavedGame);
}

// One frame of the game; false once the game has quit.
bool ShowFrame() {
    const double now = emscripten_get_now() / 1000.0;
    const double dt = g_game->lastFrame > 0.0 ? now - g_game->lastFrame : g_game->options.run.dt;
    g_game->lastFrame = now;
    platform::web::RunNextFrameCalls();
    if (!g_game->running->Loop().RunHostFrame(dt)) return false;
    MarkFirstFrame();
    return true;
}

void BrowserFrame() {
    if (!ShowFrame()) emscripten_cancel_main_loop();
}

void LoadSounds(const std::string& folder) {
    EM_ASM(
        {
            if (Module.quillmereLoadSounds) Module.quillmereLoadSounds(UTF8ToString($0));
        },
        folder.c_str());
}

void Start() {
    // The baked pictures are read by the rasterizer (BakedArt), an exact scale as it was baked.
    // The sprite library keeps no disk cache: the page's files live in memory.
    engine::SpriteLibrary::SetCacheFolder("");
    engine::BakedArt::SetFolder(std::string(kAssetsFolder) + "/sprites");
    // The sounds the build rendered travel with the page: nothing is synthesized at start.
    engine::AudioLibrary::SetSoundFolder(std::string(kAssetsFolder) + "/sounds");
    try {
        g_game->running = boot::Boot(g_game->options);
    } catch (const boot::BootError& error) {
        engine::log::Error("web: {}", error.what());
        return;
    }
    // Every commit is copied to IndexedDB, so a closed tab keeps it.
    g_game->running->Prefs().SetCommitListener([] { platform::web::WebStorage::Sync(); });
    EM_ASM({
        if (Module.quillmereStarted) Module.quillmereStarted();
    });
    // The sounds' samples are fetched once the first frame is up (tools/web/sounds_late.js).
    const std::string sounds = std::string(kAssetsFolder) + "/sounds";
    if (g_game->options.run.control) {
        LoadSounds(sounds);
        return;
    }
    // The first frame is drawn now rather than at the browser's next frame.
    const bool running = ShowFrame();
    LoadSounds(sounds);
    if (running) emscripten_set_main_loop(BrowserFrame, 0, 0);
}

}  // namespace

// The page's control entry: one command line in, one answer line out (valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* quill_control(const char* line) {
    static std::string answer;
    if (!g_game || !g_game->running) {
        answer = R"({"ok": false, "error": "the game has not started"})";
    } else {
        platform::web::RunNextFrameCalls();
        answer = g_game->running->Loop().HandleControlLine(line ? line : "");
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
