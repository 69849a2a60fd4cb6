// A frame of 300 sprites (mixed art, sizes 0.4 to 1 world unit, a third tinted, a tenth turned,
// a fifth sliced) scattered over the whole view under a camera,
// and 80 static labels in three languages drawn by an overlay pass as the UI draws them.
// Labels are rendered once into the text cache; the frame then costs a quad each.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/backend/video/SdlRenderDevice.h"
#include "engine/backend/video/SdlTtfRasterizer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenScale.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Resources.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextEngine.h"
#include "engine/util/Random.h"

namespace {

// Draws one fixed scene over and over into an offscreen 540 x 960 device and times each draw with
// its Present. Screen first sets the engine's shared state (resource root, cache folder, output
// size, random seed, current text engine), then builds the engine, the sprites and an overlay
// callback for the labels. Each call to RenderPipeline::Render draws from that state, so the
// benchmark itself only holds a Screen and loops. The Screen is static and serves all repetitions,
// and its destructor takes the shared state down in an order that matters.
struct Screen {
    std::unique_ptr<engine::SdlRenderDevice> device;
    std::unique_ptr<engine::TextEngine> text;
    std::unique_ptr<engine::Engine> core;
    // The handle from AddOverlayPass, kept because the destructor needs it to remove the pass.
    int overlay = 0;

    Screen() {
        engine::Resources::SetRoot(std::string(QUILL_SOURCE_DIR) + "/tests/fixtures");
        // The process id gives each run its own cache folder, so runs side by side do not share
        // cached sprites.
        const std::string cache = std::filesystem::temp_directory_path().string() +
                                  "/bench_render_" + std::to_string(::getpid());
        engine::SpriteLibrary::SetCacheFolder(cache);
        engine::ScreenScale::SetOutputSize(540, 960);
        // The fixed seed gives the same scatter in each run. It also depends on the order of the
        // Range calls below: one more call shifts every later position, size and angle, and
        // results no longer compare with earlier ones.
        engine::Random::Seed(3);
        device = engine::SdlRenderDevice::Offscreen(540, 960);
        text = std::make_unique<engine::TextEngine>(std::make_unique<engine::SdlTtfRasterizer>());
        // Only a raw pointer is registered; text keeps ownership, so the destructor clears it
        // before the member is destroyed.
        engine::TextEngine::SetCurrent(text.get());
        core = std::make_unique<engine::Engine>();
        engine::Scene& scene = core->Scenes().CreateScene("Bench");
        auto& camera = scene.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();

        // Opaque blocks, bricks and coins with soft edges, and a sliced panel.
        const char* art[] = {"brick", "coin", "solid_red", "quadrants", "frame"};
        // The remainders decide the mix. Multiples of 10 are also multiples of 5, so the 30 turned
        // sprites are all bricks, and i % 5 == 4 means the 60 sliced ones are all the frame art.
        for (int i = 0; i < 300; ++i) {
            auto& object = scene.CreateObject("Sprite " + std::to_string(i));
            object.GetTransform().SetLocalPosition(
                {engine::Random::Range(-2.6f, 2.6f), engine::Random::Range(-4.8f, 4.8f), 0.0f});
            const float s = engine::Random::Range(0.4f, 1.0f);
            object.GetTransform().SetLocalScale({s, s, 1.0f});
            if (i % 10 == 0)
                object.GetTransform().SetLocalRotation(engine::Random::Range(0.0f, 90.0f));
            auto& renderer = object.AddComponent<engine::SpriteRenderer>();
            renderer.SetSprite(art[i % 5]);
            // Seven orders against five kinds of art share no factor, so each kind turns up in
            // each order and the art stays mixed within a layer.
            renderer.SetSortingOrder(i % 7);
            if (i % 3 == 0) renderer.SetColor({1.0f, 0.8f, 0.6f, 0.9f});
            if (i % 5 == 4) {
                renderer.SetDrawMode(engine::SpriteDrawMode::Sliced);
                renderer.SetSize({1.6f, 0.8f});
            }
        }

        // The callback captures this and uses text, so it must be removed before either goes away.
        overlay = engine::RenderPipeline::AddOverlayPass([this](engine::RenderDevice& d) {
            const char* texts[] = {"Score 12480",   "최고 기록 20480", "ベスト 20480",
                                   "Gold x 1,250",  "Tap to continue", "상점",
                                   "ミッション達成"};
            const std::string families[] = {engine::FontLibrary::kDefaultFamily,
                                            engine::FontLibrary::kKoreanFamily,
                                            engine::FontLibrary::kDefaultFamily};
            for (int i = 0; i < 80; ++i) {
                engine::TextStyle style;
                style.size = 18.0f + float(i % 4) * 4.0f;
                // Texts 1 and 5 are the Korean ones and take the Korean family; the others use the
                // default.
                style.family = families[i % 7 == 1 || i % 7 == 5 ? 1 : 0];
                // Four columns of 135 and twenty rows of 48 fill 540 x 960 exactly. Label 7 lands
                // at x = 405, y = 48.
                const float x = float(i % 4) * 135.0f, y = float(i / 4) * 48.0f;
                // The appended index makes all 80 strings different, so no two labels can share
                // one cached text.
                text->Draw(d, texts[i % 7] + std::string(" ") + std::to_string(i), style,
                           {x, y, 135.0f, 48.0f});
            }
        });
    }

    ~Screen() {
        // The pass goes first, as it points into this object; then the engine, while the text
        // engine is still current.
        engine::RenderPipeline::RemoveOverlayPass(overlay);
        core.reset();
        engine::TextEngine::SetCurrent(nullptr);
        // With an error code, a failed delete is ignored instead of throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(engine::SpriteLibrary::CacheFolder(), ec);
    }
};

void BM_Frame300Sprites80Labels(benchmark::State& state) {
    // Built on the first call and reused by the later repetitions, so setup is paid once and
    // outside the timed loop.
    static Screen screen;
    engine::RenderPipeline::Render(*screen.device);  // warm: sprites and labels into their caches
    for (auto _ : state) {
        engine::RenderPipeline::Render(*screen.device);
        screen.device->Present();
    }
    state.counters["drawn"] = engine::RenderPipeline::LastStats().drawn;
    // QUILL_BENCH_FRAME=path.png keeps the last frame for a look by eye.
    if (const char* path = std::getenv("QUILL_BENCH_FRAME")) {
        // Drawn afresh after the last Present, so the pixels read back belong to a complete frame;
        // this happens after timing has ended.
        engine::RenderPipeline::Render(*screen.device);
        screen.device->SavePng(screen.device->ReadPixels(), path);
    }
}
// Five repetitions, reported only as aggregates such as mean and median, so one noisy repetition
// stands out less.
BENCHMARK(BM_Frame300Sprites80Labels)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
