// The SDL device headless: textures from RGBA, tinting, rotation, quads, free triangles, the
// clip stack, reading the frame back and writing it as PNG.

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/SvgRasterizer.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::Image;

// A w x h picture split in four coloured quadrants: top-left, top-right, bottom-left, bottom-right.
Image Quadrants(int w, int h, std::uint32_t tl, std::uint32_t tr, std::uint32_t bl,
                std::uint32_t br) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = y < h / 2 ? (x < w / 2 ? tl : tr) : (x < w / 2 ? bl : br);
            std::uint8_t* p = &image.rgba[(std::size_t(y) * w + x) * 4];
            p[0] = c >> 24, p[1] = (c >> 16) & 0xFF, p[2] = (c >> 8) & 0xFF, p[3] = c & 0xFF;
        }
    }
    return image;
}

constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF,
                        kWhite = 0xFFFFFFFF, kClear = 0x00000000;

class DeviceTest : public RenderFixture {
  protected:
    engine::TextureId Upload(const Image& image) {
        return device->CreateTexture(image.width, image.height, image.rgba.data());
    }
};

TEST_F(DeviceTest, TexturesKeepTheirPixelsAndStraightAlpha) {
    const Image image = Quadrants(8, 8, kRed, kGreen, kBlue, kClear);
    const engine::TextureId texture = Upload(image);
    ASSERT_NE(texture, engine::kNoTexture);
    EXPECT_EQ(device->TextureSize(texture), (engine::PixelRect{0, 0, 8, 8}));
    device->Clear({1, 1, 1, 1});
    device->DrawTexture(texture, {0, 0, 8, 8}, {100, 100, 80, 80}, {1, 1, 1, 1});
    const Image frame = device->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(frame, 120, 120), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 160, 120), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 120, 160), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 160, 160), {255, 255, 255, 255}));  // transparent quadrant
    device->DestroyTexture(texture);
    EXPECT_EQ(device->TextureSize(texture).w, 0);
    device->DestroyTexture(texture);  // twice: ignored
}

TEST_F(DeviceTest, TintMultipliesAndHalfAlphaBlendsHalfway) {
    const engine::TextureId white = Upload(Quadrants(4, 4, kWhite, kWhite, kWhite, kWhite));
    device->Clear({0, 0, 1, 1});
    device->DrawTexture(white, {0, 0, 4, 4}, {0, 0, 100, 100}, {1, 0, 0, 0.5f});
    device->DrawTexture(white, {0, 0, 4, 4}, {200, 0, 100, 100}, {1, 1, 0, 1});
    device->DrawTexture(white, {0, 0, 4, 4}, {400, 0, 100, 100}, {1, 1, 1, 0});
    const Image frame = device->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(frame, 50, 50), {128, 0, 127, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 250, 50), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 450, 50), {0, 0, 255, 255}));
}

TEST_F(DeviceTest, RotationFlipsAndNegativeSizesMoveTheQuadrants) {
    const engine::TextureId texture = Upload(Quadrants(8, 8, kRed, kGreen, kBlue, kWhite));
    const struct {
        const char* what;
        float angle;
        bool flipX, flipY;
        engine::Rect destination;
        std::uint32_t topLeft;
    } cases[] = {
        {"plain", 0, false, false, {100, 100, 100, 100}, kRed},
        {"quarter turn clockwise", 90, false, false, {100, 100, 100, 100}, kBlue},
        {"half turn", 180, false, false, {100, 100, 100, 100}, kWhite},
        {"flip x", 0, true, false, {100, 100, 100, 100}, kGreen},
        {"flip y", 0, false, true, {100, 100, 100, 100}, kBlue},
        {"negative width", 0, false, false, {200, 100, -100, 100}, kGreen},
    };
    for (const auto& c : cases) {
        device->Clear({0, 0, 0, 1});
        device->DrawTexture(texture, {0, 0, 8, 8}, c.destination, {1, 1, 1, 1}, c.angle, c.flipX,
                            c.flipY);
        const Image frame = device->ReadPixels();
        const Rgba want{int(c.topLeft >> 24), int((c.topLeft >> 16) & 0xFF),
                        int((c.topLeft >> 8) & 0xFF), 255};
        EXPECT_TRUE(Near(PixelAt(frame, 120, 120), want)) << c.what;
        EXPECT_TRUE(Near(PixelAt(frame, 90, 90), {0, 0, 0, 255})) << c.what;
    }
}

TEST_F(DeviceTest, QuadMapsTheSourceCornersToItsCorners) {
    const engine::TextureId texture = Upload(Quadrants(8, 8, kRed, kGreen, kBlue, kWhite));
    device->Clear({0, 0, 0, 1});
    // The source's top-left corner goes to the quad's first corner: here the bottom-right.
    engine::Quad quad{{{300, 300}, {100, 300}, {100, 100}, {300, 100}}};
    device->DrawQuad(texture, {0, 0, 8, 8}, quad, {1, 1, 1, 1});
    const Image frame = device->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(frame, 280, 280), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 120, 120), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 120, 280), {0, 255, 0, 255}));
    // Half the source on the whole quad.
    device->Clear({0, 0, 0, 1});
    device->DrawQuad(texture, {4, 0, 4, 8}, {{{100, 100}, {300, 100}, {300, 300}, {100, 300}}},
                     {1, 1, 1, 1});
    const Image half = device->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(half, 120, 120), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(half, 280, 280), {255, 255, 255, 255}));
}

TEST_F(DeviceTest, TrianglesDrawColouredGeometryAndRefuseBadIndices) {
    device->Clear({0, 0, 0, 1});
    std::vector<engine::Vertex> vertices = {
        {{100, 100}, {0, 0}, {1, 0, 0, 1}},
        {{300, 100}, {1, 0}, {1, 0, 0, 1}},
        {{300, 300}, {1, 1}, {1, 0, 0, 1}},
        {{100, 300}, {0, 1}, {1, 0, 0, 1}},
    };
    device->DrawTriangles(engine::kNoTexture, vertices, {0, 1, 2, 0, 2, 3});
    device->DrawTriangles(engine::kNoTexture, vertices, {0, 1, 7});  // out of range: nothing
    vertices[0].position = {400, 400};
    device->DrawTriangles(engine::kNoTexture, vertices, {0, -1, 2});
    const Image frame = device->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(frame, 200, 200), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 350, 350), {0, 0, 0, 255}));
}

TEST_F(DeviceTest, ClipsNestByIntersectionAndPopBack) {
    EXPECT_EQ(device->CurrentClip(), (engine::PixelRect{0, 0, kWidth, kHeight}));
    device->Clear({0, 0, 0, 1});
    device->PushClip({10, 10, 100, 100});
    device->PushClip({60, 60, 100, 100});
    EXPECT_EQ(device->CurrentClip(), (engine::PixelRect{60, 60, 50, 50}));
    device->FillRect({0, 0, float(kWidth), float(kHeight)}, {1, 0, 0, 1});
    device->PopClip();
    EXPECT_EQ(device->CurrentClip(), (engine::PixelRect{10, 10, 100, 100}));
    device->PushClip({500, 500, 10, 10});  // disjoint: an empty clip draws nothing
    EXPECT_TRUE(device->CurrentClip().Empty());
    device->FillRect({0, 0, float(kWidth), float(kHeight)}, {0, 1, 0, 1});
    device->PopClip();
    device->PopClip();
    device->PopClip();  // more pops than pushes: ignored
    EXPECT_EQ(device->CurrentClip(), (engine::PixelRect{0, 0, kWidth, kHeight}));
    const Image frame = device->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(frame, 80, 80), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 40, 40), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 120, 80), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 505, 505), {0, 0, 0, 255}));
}

TEST_F(DeviceTest, PartialUpdateChangesOnlyItsRectangle) {
    const engine::TextureId texture = Upload(Quadrants(4, 4, kRed, kRed, kRed, kRed));
    const Image green = Quadrants(2, 2, kGreen, kGreen, kGreen, kGreen);
    device->UpdateTexture(texture, {2, 2, 2, 2}, green.rgba.data(), 2 * 4);
    device->Clear({0, 0, 0, 1});
    device->DrawTexture(texture, {0, 0, 4, 4}, {0, 0, 40, 40}, {1, 1, 1, 1});
    const Image frame = device->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(frame, 5, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 35, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 35, 35), {0, 255, 0, 255}));
}

TEST_F(DeviceTest, SharedPixelsDrawAsTheyAreAndTheirChangesShowAfterNotice) {
    // The owner's pixels in the device's layout: a 1:1 copy and a scaled one both read them.
    const Image image = Quadrants(8, 8, kRed, kGreen, kBlue, kWhite);
    engine::SharedPixels pixels{8, 8, std::shared_ptr<std::uint32_t[]>(new std::uint32_t[64])};
    engine::RgbaToArgb(image.rgba.data(), pixels.words.get(), 64);
    const engine::TextureId shared = device->CreateSharedTexture(pixels);
    ASSERT_NE(shared, engine::kNoTexture);
    EXPECT_EQ(device->TextureSize(shared), (engine::PixelRect{0, 0, 8, 8}));
    auto draw = [&] {
        device->Clear({0, 0, 0, 1});
        device->DrawTexture(shared, {0, 0, 8, 8}, {0, 0, 8, 8}, {1, 1, 1, 1});
        device->DrawTexture(shared, {0, 0, 8, 8}, {100, 100, 80, 80}, {1, 1, 1, 1});
        return device->ReadPixels();
    };
    Image frame = draw();
    EXPECT_TRUE(Near(PixelAt(frame, 1, 1), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 6, 6), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 160, 120), {0, 255, 0, 255}));

    // The owner turns its top-left quadrant blue and says so: both copies show it.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            pixels.words[std::size_t(y) * 8 + x] = 0xFF0000FFu;
    }
    device->SharedPixelsChanged(shared, pixels, {0, 0, 8, 4});
    frame = draw();
    EXPECT_TRUE(Near(PixelAt(frame, 1, 1), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 120, 120), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 160, 120), {0, 255, 0, 255}));

    // Writing through the texture gives it pixels of its own: the owner's stay as they were.
    const Image white = Quadrants(8, 8, kWhite, kWhite, kWhite, kWhite);
    device->UpdateTexture(shared, {0, 0, 8, 8}, white.rgba.data(), 8 * 4);
    EXPECT_EQ(pixels.words[0], 0xFF0000FFu);
    frame = draw();
    EXPECT_TRUE(Near(PixelAt(frame, 1, 1), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 160, 160), {255, 255, 255, 255}));
}

TEST_F(DeviceTest, FrameWrittenAsPngReadsBackTheSame) {
    device->Clear({0.2f, 0.4f, 0.6f, 1});
    device->FillRect({10, 20, 30, 40}, {1, 1, 0, 1});
    const Image frame = device->ReadPixels();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    const std::string path = ScratchFolder() + "/frame.png";
    ASSERT_TRUE(device->SavePng(frame, path));
    Image back;
    ASSERT_TRUE(engine::PngFile::Read(path, back));
    EXPECT_EQ(back.width, frame.width);
    EXPECT_EQ(back.height, frame.height);
    EXPECT_EQ(back.rgba, frame.rgba);
    EXPECT_FALSE(device->SavePng(frame, ScratchFolder() + "/no/such/folder/frame.png"));
    EXPECT_FALSE(device->SavePng(Image{}, ScratchFolder() + "/empty.png"));
}

// The offscreen device bakes copies it sees in two frames running; the baked picture must be
// the picture the software renderer draws for the same calls.
TEST_F(DeviceTest, BakedCopiesMatchWhatTheRendererDraws) {
    // A soft-edged picture with detail, so filtering differences would show.
    Image art;
    art.width = art.height = 32;
    art.rgba.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = &art.rgba[(y * 32 + x) * 4];
            p[0] = std::uint8_t(x * 8), p[1] = std::uint8_t(y * 8), p[2] = 128;
            p[3] = (x < 2 || y < 2 || x > 29 || y > 29) ? 0 : 255;
        }
    }
    const engine::TextureId texture = Upload(art);
    auto drawAll = [&] {
        device->Clear({0.1f, 0.1f, 0.1f, 1});
        device->DrawTexture(texture, {0, 0, 32, 32}, {20, 20, 96, 96}, {1, 1, 1, 1});   // up
        device->DrawTexture(texture, {0, 0, 32, 32}, {140, 20, 20, 20}, {1, 1, 1, 1});  // down
        device->DrawTexture(texture, {0, 0, 32, 32}, {200, 20, 32, 32},
                            {1, 0.5f, 0.5f, 0.6f});  // tint
        device->DrawTexture(texture, {0, 0, 32, 32}, {260, 20, 64, 64}, {1, 1, 1, 1}, 0, true,
                            false);
        device->DrawQuad(texture, {0, 0, 32, 32}, {{{400, 20}, {460, 50}, {430, 110}, {370, 80}}},
                         {1, 1, 1, 1});
        device->FillRect({20, 200, 100, 50}, {1, 1, 1, 0.5f});  // blended fill: the renderer's
        return device->ReadPixels();
    };
    const Image direct = drawAll();  // first sight: drawn by the renderer
    device->Present();
    EXPECT_EQ(device->Baked()->Count(), 0u);
    drawAll();  // second: baked
    device->Present();
    const Image baked = drawAll();
    device->Present();
    EXPECT_EQ(device->Baked()->Count(), 5u);
    // Nearest against filtered sampling differ by a step of the art's ramp inside and more only
    // along edges; a misplaced or mistinted copy would differ over its whole area.
    long difference = 0;
    for (std::size_t i = 0; i < direct.rgba.size(); ++i) {
        difference += std::abs(int(direct.rgba[i]) - int(baked.rgba[i]));
    }
    EXPECT_LT(double(difference) / double(direct.rgba.size()), 0.5);
    for (const auto& probe :
         {std::pair{68, 68}, {150, 30}, {216, 36}, {292, 52}, {415, 65}, {70, 225}}) {
        EXPECT_TRUE(Near(PixelAt(baked, probe.first, probe.second),
                         PixelAt(direct, probe.first, probe.second), 12))
            << probe.first << "," << probe.second;
    }
}

TEST_F(DeviceTest, CopiesThatChangeEveryFrameAreNeverBaked) {
    const engine::TextureId texture = Upload(Quadrants(16, 16, kRed, kGreen, kBlue, kWhite));
    for (int frame = 0; frame < 20; ++frame) {
        device->Clear({0, 0, 0, 1});
        const float size = 40.0f + float(frame) * 3.0f;  // a growing pop
        device->DrawTexture(texture, {0, 0, 16, 16}, {10, 10, size, size}, {1, 1, 1, 1});
        device->Present();
    }
    EXPECT_EQ(device->Baked()->Count(), 0u);
    // A texture changed after baking draws its new pixels.
    for (int frame = 0; frame < 3; ++frame) {
        device->Clear({0, 0, 0, 1});
        device->DrawTexture(texture, {0, 0, 16, 16}, {10, 10, 64, 64}, {1, 1, 1, 1});
        device->Present();
    }
    EXPECT_EQ(device->Baked()->Count(), 1u);
    const Image green = Quadrants(16, 16, kGreen, kGreen, kGreen, kGreen);
    device->UpdateTexture(texture, {0, 0, 16, 16}, green.rgba.data(), 16 * 4);
    device->Clear({0, 0, 0, 1});
    device->DrawTexture(texture, {0, 0, 16, 16}, {10, 10, 64, 64}, {1, 1, 1, 1});
    EXPECT_TRUE(Near(PixelAt(device->ReadPixels(), 20, 20), {0, 255, 0, 255}));
}

TEST_F(DeviceTest, OffscreenRefusesAnImpossibleSizeAndSerialsDiffer) {
    EXPECT_EQ(engine::SdlRenderDevice::Offscreen(0, 100), nullptr);
    auto other = engine::SdlRenderDevice::Offscreen(16, 16);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->Serial(), device->Serial());
    EXPECT_TRUE(other->IsSoftware());
}

}  // namespace
}  // namespace rendertest
