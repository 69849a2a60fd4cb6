// The SDL device headless: textures from RGBA, tinting, rotation, quads, free triangles, the
// clip stack, reading the frame back and writing it as PNG.

#include <SDL.h>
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
    // Colours are packed as 0xRRGGBBAA, and rows run from the top down without padding.
    Image image;
    image.width = w;
    image.height = h;
    // The cast comes first so that the whole product is computed in size_t rather than int.
    image.rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The halves use integer division, so with an odd size the right and bottom parts get
            // the extra pixel.
            const std::uint32_t c = y < h / 2 ? (x < w / 2 ? tl : tr) : (x < w / 2 ? bl : br);
            std::uint8_t* p = &image.rgba[(std::size_t(y) * w + x) * 4];
            // Shifting the bytes out one by one gives R, G, B, A order in memory whatever the
            // machine's byte order.
            p[0] = c >> 24, p[1] = (c >> 16) & 0xFF, p[2] = (c >> 8) & 0xFF, p[3] = c & 0xFF;
        }
    }
    return image;
}

constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF,
                        kWhite = 0xFFFFFFFF, kClear = 0x00000000;

class DeviceTest : public RenderFixture {
  protected:
    // No row length is passed, so the pixels must be tightly packed, width * 4 bytes a row, as
    // Quadrants makes them.
    engine::TextureId Upload(const Image& image) {
        return device->CreateTexture(image.width, image.height, image.rgba.data());
    }
};

TEST_F(DeviceTest, TexturesKeepTheirPixelsAndStraightAlpha) {
    const Image image = Quadrants(8, 8, kRed, kGreen, kBlue, kClear);
    const engine::TextureId texture = Upload(image);
    ASSERT_NE(texture, engine::kNoTexture);
    EXPECT_EQ(device->TextureSize(texture), (engine::PixelRect{0, 0, 8, 8}));
    // A white background makes the transparent quadrant recognisable: its texels are black with
    // zero alpha, so drawing them opaque would show black.
    device->Clear({1, 1, 1, 1});
    // Each texel becomes 10 pixels, so a quadrant is 40 pixels wide. The probes at 120 and 160 sit
    // in the quadrants' middles, away from the seams where filtering could mix colours.
    device->DrawTexture(texture, {0, 0, 8, 8}, {100, 100, 80, 80}, {1, 1, 1, 1});
    const Image frame = device->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(frame, 120, 120), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 160, 120), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 120, 160), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 160, 160), {255, 255, 255, 255}));  // transparent quadrant
    device->DestroyTexture(texture);
    // A destroyed id is still accepted as a question and answers with a zero size.
    EXPECT_EQ(device->TextureSize(texture).w, 0);
    device->DestroyTexture(texture);  // twice: ignored
}

TEST_F(DeviceTest, TintMultipliesAndHalfAlphaBlendsHalfway) {
    // With white texels the tint itself is the colour that gets drawn.
    const engine::TextureId white = Upload(Quadrants(4, 4, kWhite, kWhite, kWhite, kWhite));
    device->Clear({0, 0, 1, 1});
    // Half-transparent red over blue: red is 255 * 0.5, about 128, and the blue below keeps the
    // remaining 127.
    device->DrawTexture(white, {0, 0, 4, 4}, {0, 0, 100, 100}, {1, 0, 0, 0.5f});
    device->DrawTexture(white, {0, 0, 4, 4}, {200, 0, 100, 100}, {1, 1, 0, 1});
    // Zero alpha in the tint must leave the blue background untouched.
    device->DrawTexture(white, {0, 0, 4, 4}, {400, 0, 100, 100}, {1, 1, 1, 0});
    const Image frame = device->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(frame, 50, 50), {128, 0, 127, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 250, 50), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 450, 50), {0, 0, 255, 255}));
}

TEST_F(DeviceTest, RotationFlipsAndNegativeSizesMoveTheQuadrants) {
    const engine::TextureId texture = Upload(Quadrants(8, 8, kRed, kGreen, kBlue, kWhite));
    // topLeft is the colour expected near the destination's top-left corner after the change. A
    // clockwise quarter turn brings the bottom-left quadrant there, hence blue. A width of -100
    // from x = 200 covers 100 to 200 mirrored, so the top-right green appears on the left.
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
        // The colours in the table are opaque, so the expected alpha is fixed at 255.
        const Rgba want{int(c.topLeft >> 24), int((c.topLeft >> 16) & 0xFF),
                        int((c.topLeft >> 8) & 0xFF), 255};
        EXPECT_TRUE(Near(PixelAt(frame, 120, 120), want)) << c.what;
        // The picture must stay inside its square, which holds for turns about the centre. A half
        // turn about the top-left corner would cover this pixel.
        EXPECT_TRUE(Near(PixelAt(frame, 90, 90), {0, 0, 0, 255})) << c.what;
    }
}

TEST_F(DeviceTest, QuadMapsTheSourceCornersToItsCorners) {
    const engine::TextureId texture = Upload(Quadrants(8, 8, kRed, kGreen, kBlue, kWhite));
    device->Clear({0, 0, 0, 1});
    // The source's top-left corner goes to the quad's first corner: here the bottom-right.
    engine::Quad quad{{{300, 300}, {100, 300}, {100, 100}, {300, 100}}};
    // Corners pair up in the order top-left, top-right, bottom-right, bottom-left. So red goes to
    // (300, 300), green to (100, 300), white to (100, 100) and blue to (300, 100).
    device->DrawQuad(texture, {0, 0, 8, 8}, quad, {1, 1, 1, 1});
    const Image frame = device->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(frame, 280, 280), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 120, 120), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 120, 280), {0, 255, 0, 255}));
    // Half the source on the whole quad.
    device->Clear({0, 0, 0, 1});
    // The source rectangle is the right half of the texture, green above white, stretched over the
    // whole square.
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
    // Two triangles sharing the diagonal from corner 0 to corner 2 cover the square; without a
    // texture the vertex colours are drawn as they are. The probe at (200, 200) lies on that
    // diagonal, so a gap between the triangles would show too.
    device->DrawTriangles(engine::kNoTexture, vertices, {0, 1, 2, 0, 2, 3});
    device->DrawTriangles(engine::kNoTexture, vertices, {0, 1, 7});  // out of range: nothing
    // Moves corner 0 so that a wrongly drawn triangle could be seen: its edge from (400, 400) to
    // (300, 300) would pass through the probe at (350, 350), which the first square does not
    // reach.
    vertices[0].position = {400, 400};
    device->DrawTriangles(engine::kNoTexture, vertices, {0, -1, 2});
    const Image frame = device->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(frame, 200, 200), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 350, 350), {0, 0, 0, 255}));
}

TEST_F(DeviceTest, ClipsNestByIntersectionAndPopBack) {
    // With nothing pushed, the clip is the whole frame.
    EXPECT_EQ(device->CurrentClip(), (engine::PixelRect{0, 0, kWidth, kHeight}));
    device->Clear({0, 0, 0, 1});
    device->PushClip({10, 10, 100, 100});
    device->PushClip({60, 60, 100, 100});
    // The spans 10 to 110 and 60 to 160 overlap in 60 to 110, which is 50 pixels each way.
    EXPECT_EQ(device->CurrentClip(), (engine::PixelRect{60, 60, 50, 50}));
    // The fill asks for the whole frame, so whatever stays black was held back by the clip.
    device->FillRect({0, 0, float(kWidth), float(kHeight)}, {1, 0, 0, 1});
    device->PopClip();
    // Popping restores the outer clip as it was pushed, not the intersection.
    EXPECT_EQ(device->CurrentClip(), (engine::PixelRect{10, 10, 100, 100}));
    device->PushClip({500, 500, 10, 10});  // disjoint: an empty clip draws nothing
    EXPECT_TRUE(device->CurrentClip().Empty());
    device->FillRect({0, 0, float(kWidth), float(kHeight)}, {0, 1, 0, 1});
    device->PopClip();
    device->PopClip();
    device->PopClip();  // more pops than pushes: ignored
    EXPECT_EQ(device->CurrentClip(), (engine::PixelRect{0, 0, kWidth, kHeight}));
    const Image frame = device->ReadPixels();
    // The probes tell the rectangles apart: (80, 80) is in both clips, (40, 40) only in the first,
    // (120, 80) only in the second, and (505, 505) only in the disjoint one.
    EXPECT_TRUE(Near(PixelAt(frame, 80, 80), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 40, 40), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 120, 80), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 505, 505), {0, 0, 0, 255}));
}

TEST_F(DeviceTest, PartialUpdateChangesOnlyItsRectangle) {
    const engine::TextureId texture = Upload(Quadrants(4, 4, kRed, kRed, kRed, kRed));
    const Image green = Quadrants(2, 2, kGreen, kGreen, kGreen, kGreen);
    // The last argument is the length of a source row in bytes: 2 pixels of 4 bytes.
    device->UpdateTexture(texture, {2, 2, 2, 2}, green.rgba.data(), 2 * 4);
    device->Clear({0, 0, 0, 1});
    // At ten pixels a texel, the updated part begins at pixel 20 both ways. (35, 5) is in its
    // columns but above its rows, so it must still be red.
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
    // PNG is lossless, so the picture read back can be compared byte for byte, without a
    // tolerance.
    ASSERT_TRUE(device->SavePng(frame, path));
    Image back;
    ASSERT_TRUE(engine::PngFile::Read(path, back));
    EXPECT_EQ(back.width, frame.width);
    EXPECT_EQ(back.height, frame.height);
    EXPECT_EQ(back.rgba, frame.rgba);
    // Missing folders are not created; the save reports failure instead.
    EXPECT_FALSE(device->SavePng(frame, ScratchFolder() + "/no/such/folder/frame.png"));
    // An image without pixels is refused rather than written as an empty picture.
    EXPECT_FALSE(device->SavePng(Image{}, ScratchFolder() + "/empty.png"));
}

// The largest difference of one channel between two pictures of the same size.
int WorstDifference(const Image& a, const Image& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return worst;
}

// SDL's plain blend and its run-length encoded blend round differently: a step or two a layer.
constexpr int kEncodingSteps = 4;

// The same calls drawn by SDL's own software renderer on a surface like the device's: the picture
// a baked copy must match.
Image RendererPicture(const Image& art, int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, art.width, art.height);
    SDL_UpdateTexture(texture, nullptr, art.rgba.data(), art.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 26, 26, 26, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect all{0, 0, art.width, art.height};
    const SDL_FRect up{20, 20, 96, 96}, down{140, 20, 20, 20}, tinted{200, 20, 32, 32},
        mirrored{260, 20, 64, 64};
    SDL_RenderCopyF(renderer, texture, &all, &up);
    SDL_RenderCopyF(renderer, texture, &all, &down);
    SDL_SetTextureColorMod(texture, 255, 128, 128);
    SDL_SetTextureAlphaMod(texture, 153);
    SDL_RenderCopyF(renderer, texture, &all, &tinted);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopyExF(renderer, texture, &all, &mirrored, 0, nullptr, SDL_FLIP_HORIZONTAL);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex quad[4] = {{{400, 20}, white, {0, 0}},
                                {{460, 50}, white, {1, 0}},
                                {{430, 110}, white, {1, 1}},
                                {{370, 80}, white, {0, 1}}};
    const int corners[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, quad, 4, corners, 6);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 128);
    const SDL_FRect fill{20, 200, 100, 50};
    SDL_RenderFillRectF(renderer, &fill);
    Image picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), width * 4);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return picture;
}

// The offscreen device bakes scaled, tinted, mirrored and turned copies the first time it is
// asked for them; the baked picture must be the picture SDL's renderer draws for the same calls.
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
        const Image frame = device->ReadPixels();
        device->Present();
        return frame;
    };
    const Image direct = RendererPicture(art, device->Width(), device->Height());
    const Image first = drawAll();  // baked at first sight
    EXPECT_EQ(device->Baked()->Count(), 5u);
    const Image baked = drawAll();  // and from the bakes again
    EXPECT_EQ(device->Baked()->Count(), 5u);
    EXPECT_LE(WorstDifference(first, baked), kEncodingSteps);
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

// A bake is blitted plainly in the frame that made it and encoded from the next frame on (an
// opaque one copied, never blended): the picture stays the same through every stage, and an
// opaque stretch covers what was under it, clipped as asked.
TEST_F(DeviceTest, BakedCopiesDrawTheSameBeforeAndAfterTheyAreEncoded) {
    const engine::TextureId opaque = Upload(Quadrants(8, 8, kRed, kGreen, kBlue, kWhite));
    const engine::TextureId soft = Upload(Quadrants(8, 8, kRed, kClear, 0x00FF0080u, kWhite));
    auto draw = [&] {
        device->Clear({0.2f, 0.2f, 0.2f, 1});
        device->PushClip({0, 0, 100, 200});
        device->DrawTexture(opaque, {0, 0, 8, 8}, {20, 20, 120, 120}, {1, 1, 1, 1});
        device->PopClip();
        device->DrawTexture(soft, {0, 0, 8, 8}, {160, 20, 60, 60}, {1, 1, 1, 0.5f});
        device->DrawTexture(soft, {0, 0, 8, 8}, {160, 20, 60, 60}, {1, 1, 1, 0.5f});
        const Image frame = device->ReadPixels();
        device->Present();
        return frame;
    };
    const Image made = draw();   // baked, blitted as made
    const Image later = draw();  // encoded
    const Image again = draw();
    EXPECT_EQ(device->Baked()->Count(), 2u);
    EXPECT_LE(WorstDifference(made, later), kEncodingSteps);
    EXPECT_EQ(later.rgba, again.rgba);
    for (const Image* frame : {&made, &later}) {
        EXPECT_TRUE(Near(PixelAt(*frame, 40, 40), {255, 0, 0, 255}));    // opaque, covering
        EXPECT_TRUE(Near(PixelAt(*frame, 60, 120), {0, 0, 255, 255}));   // its bottom-left
        EXPECT_TRUE(Near(PixelAt(*frame, 110, 40), {51, 51, 51, 255}));  // clipped away
        EXPECT_TRUE(Near(PixelAt(*frame, 205, 35), {51, 51, 51, 255}));  // clear part
        // Red at half alpha twice over the grey: 51 -> 153 -> 204, the others 51 -> 13.
        EXPECT_TRUE(Near(PixelAt(*frame, 170, 30), {204, 13, 13, 255}, 3));
    }
}

TEST_F(DeviceTest, CopiesThatChangeEveryFrameDoNotPileUp) {
    const engine::TextureId texture = Upload(Quadrants(16, 16, kRed, kGreen, kBlue, kWhite));
    for (int frame = 0; frame < 20; ++frame) {
        device->Clear({0, 0, 0, 1});
        const float size = 40.0f + float(frame) * 3.0f;  // a growing pop
        device->DrawTexture(texture, {0, 0, 16, 16}, {10, 10, size, size}, {1, 1, 1, 1});
        // Filtered like a still copy: the middle of the top-left quadrant is red.
        EXPECT_TRUE(Near(PixelAt(device->ReadPixels(), 10 + int(size / 4), 10 + int(size / 4)),
                         {255, 0, 0, 255}));
        device->Present();
        // Each size lives one frame longer at most: this frame's, and the last one's.
        EXPECT_LE(device->Baked()->Count(), 2u);
    }
    // A size that stays is kept.
    for (int frame = 0; frame < 5; ++frame) {
        device->Clear({0, 0, 0, 1});
        device->DrawTexture(texture, {0, 0, 16, 16}, {10, 10, 64, 64}, {1, 1, 1, 1});
        device->Present();
    }
    EXPECT_EQ(device->Baked()->Count(), 1u);
    // A texture changed after baking draws its new pixels.
    const Image green = Quadrants(16, 16, kGreen, kGreen, kGreen, kGreen);
    device->UpdateTexture(texture, {0, 0, 16, 16}, green.rgba.data(), 16 * 4);
    device->Clear({0, 0, 0, 1});
    device->DrawTexture(texture, {0, 0, 16, 16}, {10, 10, 64, 64}, {1, 1, 1, 1});
    EXPECT_TRUE(Near(PixelAt(device->ReadPixels(), 20, 20), {0, 255, 0, 255}));
}

TEST_F(DeviceTest, OffscreenRefusesAnImpossibleSizeAndSerialsDiffer) {
    // A size without area gives a null device instead of one that fails later.
    EXPECT_EQ(engine::SdlRenderDevice::Offscreen(0, 100), nullptr);
    auto other = engine::SdlRenderDevice::Offscreen(16, 16);
    ASSERT_NE(other, nullptr);
    // Two devices alive at the same time can be told apart by their serials.
    EXPECT_NE(other->Serial(), device->Serial());
    EXPECT_TRUE(other->IsSoftware());
}

}  // namespace
}  // namespace rendertest
