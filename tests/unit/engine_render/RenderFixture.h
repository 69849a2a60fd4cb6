#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/backend/video/SdlRenderDevice.h"
#include "engine/backend/video/SdlTtfRasterizer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenScale.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Resources.h"
#include "engine/text/TextEngine.h"

namespace rendertest {

// A colour read back from a frame, in 0..255 per channel.
struct Rgba {
    int r, g, b, a;
};

inline Rgba PixelAt(const engine::Image& image, int x, int y) {
    const std::uint32_t p = image.At(x, y);
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

inline Rgba ToRgba(engine::Color c) {
    return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255)),
            int(std::lround(c.a * 255))};
}

// True when every colour channel is within the tolerance (alpha of a frame is not compared).
inline ::testing::AssertionResult Near(Rgba got, Rgba want, int tolerance = 6) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r << ","
           << want.g << "," << want.b << ")";
}

// A scratch folder for one test process (the sprite cache, written pictures).
inline std::string ScratchFolder() {
    static const std::string folder = [] {
        std::string path = std::string(QUILL_BINARY_DIR) + "/test_engine_render_scratch/" +
                           std::to_string(::getpid());
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// An engine, a headless 540 x 960 device (software renderer on a surface, no display) and the
// text engine, with the test art folder as the assets and a fresh sprite cache.
class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        engine::Resources::SetRoot(std::string(QUILL_SOURCE_DIR) + "/tests/fixtures");
        engine::SpriteLibrary::SetCacheFolder(ScratchFolder() + "/cache_" + Name());
        std::filesystem::remove_all(ScratchFolder() + "/cache_" + Name());
        engine::SpriteLibrary::Clear();
        engine::SortingLayers::Reset();
        engine::ScreenScale::SetOutputSize(kWidth, kHeight);
        device = engine::SdlRenderDevice::Offscreen(kWidth, kHeight);
        ASSERT_NE(device, nullptr);
        text = std::make_unique<engine::TextEngine>(std::make_unique<engine::SdlTtfRasterizer>());
        engine::TextEngine::SetCurrent(text.get());
        core = std::make_unique<engine::Engine>();
        scene = &core->Scenes().CreateScene("Test");
    }

    void TearDown() override {
        core.reset();
        engine::TextEngine::SetCurrent(nullptr);
        text.reset();
        engine::SpriteLibrary::Clear();
        device.reset();
    }

    static std::string Name() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return name;
    }

    // Output pixel of a world point for the default camera at the origin (96 px per unit).
    static engine::Vec2 Screen(float x, float y) {
        return {kWidth * 0.5f + x * 96.0f, kHeight * 0.5f - y * 96.0f};
    }
    Rgba At(const engine::Image& image, float worldX, float worldY) const {
        const engine::Vec2 s = Screen(worldX, worldY);
        return PixelAt(image, int(s.x), int(s.y));
    }

    std::unique_ptr<engine::SdlRenderDevice> device;
    std::unique_ptr<engine::TextEngine> text;
    std::unique_ptr<engine::Engine> core;
    engine::Scene* scene = nullptr;
};

}  // namespace rendertest
