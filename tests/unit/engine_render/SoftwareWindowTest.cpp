#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/backend/video/SdlRenderDevice.h"

namespace {

// A window on SDL's dummy video driver (no display needed) drawn by the software path: the
// frame is drawn on the device's own surface and copied onto the window's surface at present.
class SoftwareWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 60, 40, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        device = engine::SdlRenderDevice::ForWindow(window);
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override {
        device.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_VIDEODRIVER");
    }

    // The window's pixel at (x, y) as 0xRRGGBB.
    Uint32 WindowPixel(int x, int y) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        Uint8 r = 0, g = 0, b = 0;
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32 value = 0;
        SDL_memcpy(&value, row + x * surface->format->BytesPerPixel,
                   surface->format->BytesPerPixel);
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return Uint32(r) << 16 | Uint32(g) << 8 | b;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlRenderDevice> device;
};

TEST_F(SoftwareWindowTest, TheFrameReachesTheWindowWhenPresentedAndReplacesWhatWasThere) {
    EXPECT_TRUE(device->IsSoftware());
    EXPECT_EQ(device->Width(), 60);
    EXPECT_EQ(device->Height(), 40);
    device->Clear({1, 0, 0, 1});
    device->Present();
    EXPECT_EQ(WindowPixel(5, 5), 0xFF0000u);
    // A half-transparent clear still replaces the window's picture: nothing is blended over it.
    device->Clear({0, 0, 1, 0.5f});
    device->FillRect({10, 10, 20, 10}, {0, 1, 0, 1});
    EXPECT_EQ(WindowPixel(15, 15), 0xFF0000u) << "nothing shows before the present";
    device->Present();
    EXPECT_EQ(WindowPixel(15, 15), 0x00FF00u);
    EXPECT_EQ(WindowPixel(2, 2) & 0xFF0000u, 0u);
    EXPECT_GT(WindowPixel(2, 2) & 0xFFu, 0u);
}

TEST_F(SoftwareWindowTest, AResizedWindowShowsTheWholeFrameLetterboxed) {
    device->Clear({1, 1, 1, 1});
    SDL_SetWindowSize(window, 120, 40);
    device->Present();
    // Twice as wide: the 60 x 40 frame sits in the middle, black bars at both sides.
    EXPECT_EQ(WindowPixel(5, 20), 0x000000u);
    EXPECT_EQ(WindowPixel(60, 20), 0xFFFFFFu);
    EXPECT_EQ(WindowPixel(115, 20), 0x000000u);
}

}  // namespace
