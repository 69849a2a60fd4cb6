// Sprites from SVG art: metadata side files, the disk cache, placeholders for missing or broken
// art, re-rasterization after a big resize, and atlas packing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/AtlasPage.h"
#include "engine/render/SpriteCacheFile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SvgRasterizer.h"
#include "engine/util/Log.h"

namespace rendertest {
namespace {

using engine::SpriteLibrary;

// Checks how a picture travels from a name to pixels on a texture: the library looks for a stored
// picture made at the current scale, rasterizes the SVG when there is none it accepts, places the
// result on an atlas page and hands out a sprite that knows its source rectangle. The library,
// ScreenScale and the log capture are used through static calls, so their state carries over from
// step to step within a test. Clear() stands for a restart: it forgets loaded sprites and sets the
// counters back, but leaves the files on disk. The output size must therefore be set before the
// Get() or RefreshScale() that should use it. The atlas page, cache file and rasterizer are also
// tested directly, without the library around them.
class SpriteLibraryTest : public RenderFixture {};

// World size is design size divided by pixels per unit, so the same world size can come from
// different art: "frame" covers one unit at 60 pixels per unit, while "solid_red" needs 100 design
// pixels for it. At 96 output pixels per unit, "feet_pivot" should be about 0.5 * 96 = 48 texture
// pixels wide.
TEST_F(SpriteLibraryTest, SideFileSetsBordersPivotAndPixelsPerUnit) {
    const struct {
        const char* name;
        engine::Vec2 pivot;
        engine::SpriteBorder border;
        float pixelsPerUnit;
        engine::Vec2 worldSize;
    } cases[] = {
        {"solid_red", {0.5f, 0.5f}, {}, 100.0f, {1.0f, 1.0f}},
        {"frame", {0.5f, 0.5f}, {15, 15, 15, 15}, 60.0f, {1.0f, 1.0f}},
        {"feet_pivot", {0.5f, 0.0f}, {}, 100.0f, {0.5f, 1.0f}},
    };
    for (const auto& c : cases) {
        const engine::SpritePtr sprite = SpriteLibrary::Get(c.name);
        // A fatal check, because the lines below dereference the sprite. The others are EXPECT, so
        // one wrong field does not hide the rest.
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->IsPlaceholder()) << c.name;
        EXPECT_EQ(sprite->Pivot(), c.pivot) << c.name;
        EXPECT_EQ(sprite->Border(), c.border) << c.name;
        EXPECT_EQ(sprite->Meta().pixelsPerUnit, c.pixelsPerUnit) << c.name;
        EXPECT_NEAR(sprite->WorldSize().x, c.worldSize.x, 1e-4) << c.name;
        EXPECT_NEAR(sprite->WorldSize().y, c.worldSize.y, 1e-4) << c.name;
        // Rasterized for the world camera: its texture pixels are the pixels it covers.
        EXPECT_NEAR(sprite->SourceRect().w, c.worldSize.x * 96.0f, 1.0f) << c.name;
    }
    // The same name answers the same sprite.
    EXPECT_EQ(SpriteLibrary::Get("frame"), SpriteLibrary::Get("frame"));
}

// The two counters tell where a picture came from, since the sprite looks the same either way.
// Each Clear() starts them again from zero, so the numbers below count one simulated run, not the
// whole test.
TEST_F(SpriteLibraryTest, SecondStartReadsTheDiskCacheInsteadOfRasterizing) {
    const engine::SpritePtr first = SpriteLibrary::Get("quadrants");
    // This Get() also writes the cache file that the second start depends on.
    EXPECT_EQ(SpriteLibrary::RasterizedCount(), 1);
    EXPECT_EQ(SpriteLibrary::DiskCacheHits(), 0);
    const engine::Vec2 size = first->DesignSize();

    SpriteLibrary::Clear();  // as a new run
    const engine::SpritePtr second = SpriteLibrary::Get("quadrants");
    EXPECT_EQ(SpriteLibrary::RasterizedCount(), 0);
    EXPECT_EQ(SpriteLibrary::DiskCacheHits(), 1);
    EXPECT_EQ(second->DesignSize(), size);
    // The first sprite is still held here, so its source rectangle can be compared after the
    // library has forgotten it.
    EXPECT_EQ(second->SourceRect().w, first->SourceRect().w);

    // Another scale is another cache entry.
    SpriteLibrary::Clear();
    // Twice the usual test output, so the entry written above has the wrong scale and must not be
    // used.
    engine::ScreenScale::SetOutputSize(1080, 1920);
    SpriteLibrary::Get("quadrants");
    EXPECT_EQ(SpriteLibrary::RasterizedCount(), 1);

    // A damaged cache file (cut short after its header) is not trusted: the art is rasterized
    // again.
    SpriteLibrary::Clear();
    // By now the folder holds entries for both scales. Cutting all of them leaves no intact file
    // to fall back on, whichever one the next Get() picks.
    for (const auto& entry : std::filesystem::directory_iterator(SpriteLibrary::CacheFolder())) {
        if (entry.path().extension() != ".sprite") continue;
        std::filesystem::resize_file(entry.path(), entry.file_size() / 2);
    }
    const engine::SpritePtr again = SpriteLibrary::Get("quadrants");
    EXPECT_EQ(SpriteLibrary::DiskCacheHits(), 0);
    EXPECT_EQ(SpriteLibrary::RasterizedCount(), 1);
    EXPECT_FALSE(again->IsPlaceholder());
}

// Covers the order of sources: with an empty cache the baked folder is read, and when that has no
// usable file for the scale the art is rasterized.
TEST_F(SpriteLibraryTest, BakedPicturesServeAnEmptyCacheAndStayOutOfIt) {
    namespace fs = std::filesystem;
    // The build's bake: the same files the cache holds, in a folder of their own.
    const fs::path cache = SpriteLibrary::CacheFolder();
    // A sibling of the cache folder, so the renames below stay on one file system. A rename across
    // file systems would fail.
    const fs::path baked = cache.string() + "_baked";
    fs::create_directories(baked);
    const engine::SpritePtr drawn = SpriteLibrary::Get("quadrants");
    // Moving rather than copying does two jobs: it fills the baked folder with real cache files
    // and leaves the cache empty, so a later hit cannot come from there.
    for (const auto& entry : fs::directory_iterator(cache))
        fs::rename(entry.path(), baked / entry.path().filename());
    SpriteLibrary::SetBakedFolder(baked.string());

    // The baked folder setting survives Clear(), which the baked hit below relies on.
    SpriteLibrary::Clear();  // a first start: nothing cached
    const engine::SpritePtr read = SpriteLibrary::Get("quadrants");
    EXPECT_EQ(SpriteLibrary::RasterizedCount(), 0);
    EXPECT_EQ(SpriteLibrary::BakedHits(), 1);
    EXPECT_EQ(read->SourceRect().w, drawn->SourceRect().w);
    EXPECT_TRUE(fs::is_empty(cache)) << "a baked picture is not copied into the user's cache";

    // A scale the build did not bake, and a damaged baked file, are rasterized (and cached).
    const struct {
        // The first case asks for double the baked scale, so no baked file fits. The second goes
        // back to the baked scale, where a file does exist but has been cut in half.
        bool damage;
        int outputWidth, outputHeight;
    } cases[] = {{false, 1080, 1920}, {true, 540, 960}};
    for (const auto& c : cases) {
        if (c.damage) {
            for (const auto& entry : fs::directory_iterator(baked))
                fs::resize_file(entry.path(), entry.file_size() / 2);
            // The first case left its rasterized picture in the cache. Emptying it makes sure the
            // damaged baked file is the one stored picture left to try.
            for (const auto& entry : fs::directory_iterator(cache))
                fs::remove(entry.path());
        }
        SpriteLibrary::Clear();
        engine::ScreenScale::SetOutputSize(c.outputWidth, c.outputHeight);
        EXPECT_FALSE(SpriteLibrary::Get("quadrants")->IsPlaceholder());
        EXPECT_EQ(SpriteLibrary::BakedHits(), 0) << c.outputWidth;
        EXPECT_EQ(SpriteLibrary::RasterizedCount(), 1) << c.outputWidth;
    }
    // The setting outlives Clear(), so it is changed before the folder it names is removed.
    SpriteLibrary::SetBakedFolder("");
    fs::remove_all(baked);
}

// Get() answers bad names with a placeholder instead of null, so callers can draw without a check.
// The placeholder also has a width above zero, or it would be invisible on screen.
TEST_F(SpriteLibraryTest, MissingBrokenOrUnsafeArtIsLoggedAndShownAsMagenta) {
    engine::log::CaptureForTests(true);
    const char* names[] = {"no_such_sprite", "broken", "../solid_red", ""};
    for (const char* name : names) {
        const engine::SpritePtr sprite = SpriteLibrary::Get(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_TRUE(sprite->IsPlaceholder()) << name;
        EXPECT_GT(sprite->WorldSize().x, 0.0f) << name;
    }
    const auto lines = engine::log::Captured();
    engine::log::CaptureForTests(false);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("no_such_sprite") != std::string::npos;
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("broken") != std::string::npos;
    }));
    // Asked again: the same placeholder, not a second log line.
    engine::log::CaptureForTests(false);
    engine::log::CaptureForTests(true);
    // The count is taken as a baseline instead of assuming that the capture starts empty. An
    // unchanged count then proves that the repeated request logged nothing.
    const std::size_t before = engine::log::Captured().size();
    SpriteLibrary::Get("no_such_sprite");
    EXPECT_EQ(engine::log::Captured().size(), before);
    engine::log::CaptureForTests(false);

    // On screen it is unmistakable.
    const engine::SpritePtr missing = SpriteLibrary::Get("no_such_sprite");
    // Cleared to black first, so magenta at the sampled pixel can come from nothing but the
    // placeholder.
    device->Clear({0, 0, 0, 1});
    const engine::Rect src = missing->SourceRect();
    // The destination has the size of the source, so texture pixels land one to one and no scaling
    // can change the sampled colour.
    device->DrawTexture(missing->Texture(*device), src, {0, 0, src.w, src.h}, {1, 1, 1, 1});
    const Rgba corner = PixelAt(device->ReadPixels(), 2, 2);
    EXPECT_TRUE(Near(corner, {255, 0, 255, 255}));
}

// RefreshScale() changes loaded sprites in place: the pointer fetched once at the start shows the
// new source rectangle without another Get(). Design and world size must stay the same, or objects
// would change size in the scene when the window does.
TEST_F(SpriteLibraryTest, BigResizeRasterizesAgainAtTheNewScaleSmallOneDoesNot) {
    const engine::SpritePtr sprite = SpriteLibrary::Get("solid_red");
    const engine::Rect before = sprite->SourceRect();
    // 1030 / 960 is about 1.07, so the picture is kept and drawn slightly enlarged.
    engine::ScreenScale::SetOutputSize(580, 1030);  // under a quarter bigger
    SpriteLibrary::RefreshScale();
    EXPECT_EQ(sprite->SourceRect().w, before.w);
    engine::ScreenScale::SetOutputSize(1080, 1920);
    SpriteLibrary::RefreshScale();
    // The output doubled from 960 to 1920 high, so a picture about 96 pixels wide becomes about
    // 192. The tolerance of one pixel allows for rounding to whole pixels.
    EXPECT_NEAR(sprite->SourceRect().w, 2.0f * before.w, 1.0f);
    EXPECT_EQ(sprite->DesignSize(), (engine::Vec2{100.0f, 100.0f}));
    EXPECT_EQ(sprite->WorldSize(), (engine::Vec2{1.0f, 1.0f}));
    // The refresh replaced the sprite's picture. After the retired textures are released, the
    // sprite must still give a valid one, which shows that it no longer points at the old page.
    SpriteLibrary::ReleaseRetired(*device);
    EXPECT_NE(sprite->Texture(*device), engine::kNoTexture);
}

TEST_F(SpriteLibraryTest, UiSpritesRasterizeForTheCanvasScale) {
    engine::SpriteMeta ui;
    ui.ui = true;
    engine::SpriteMeta world;
    EXPECT_FLOAT_EQ(SpriteLibrary::RasterScaleFor(ui), 0.5f);      // 960 / 1920
    EXPECT_FLOAT_EQ(SpriteLibrary::RasterScaleFor(world), 0.96f);  // 96 px per unit / 100
    // UI scale follows the output size against the 1920 high canvas: 1920 / 1920 = 1, where the
    // smaller output gave 0.5.
    engine::ScreenScale::SetOutputSize(1080, 1920);
    EXPECT_FLOAT_EQ(SpriteLibrary::RasterScaleFor(ui), 1.0f);
}

// Pixels added from code are not rasterized, so the raster scale is derived from what was given: 4
// pixels over a design width of 2 makes 2.
TEST_F(SpriteLibraryTest, CodeMadeSpritesKeepTheirPixelsAndDesignSize) {
    engine::Image image;
    image.width = image.height = 4;
    // 4 * 4 pixels of 4 bytes each are 64 bytes, all 255: opaque white.
    image.rgba.assign(64, 255);
    const engine::SpritePtr made = SpriteLibrary::Add("made/white", image, {2.0f, 2.0f});
    EXPECT_EQ(SpriteLibrary::Get("made/white"), made);
    EXPECT_EQ(made->DesignSize(), (engine::Vec2{2.0f, 2.0f}));
    EXPECT_EQ(made->RasterScale(), 2.0f);
    EXPECT_EQ(made->SourceRect().w, 4.0f);
}

// Insert() returns the rectangle of the picture itself, without its padding. The checks below
// therefore add the padding themselves when they measure distances and look just outside the
// rectangle.
TEST(AtlasPageTest, PacksWithoutOverlapExtrudesEdgesAndReportsWhenFull) {
    engine::AtlasPage page(64, 64);
    engine::Image tile;
    tile.width = tile.height = 12;
    tile.rgba.resize(12 * 12 * 4);
    for (int i = 0; i < 12 * 12; ++i) {
        // The largest value is 11 * 20 = 220, so the ramp fits in a byte without wrapping and all
        // twelve columns differ.
        tile.rgba[i * 4 + 0] = std::uint8_t(i % 12 * 20);  // a column ramp, so edges show
        tile.rgba[i * 4 + 3] = 255;
    }
    std::vector<engine::PixelRect> placed;
    engine::PixelRect rect;
    // The loop ends when Insert() refuses a tile, so a page that never reported being full would
    // hang the test here.
    while (page.Insert(tile, rect))
        placed.push_back(rect);
    // 16 px per tile with padding: 4 x 4 fit.
    EXPECT_EQ(placed.size(), 16u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const auto& a = placed[i];
            const auto& b = placed[j];
            // Two neighbours each bring their own padding, so the gap between the pictures is
            // twice kPadding. With a padding of 2, a tile at x = 2 ends at 14 and the next may
            // start at 18.
            const bool apart = a.x + a.w + 2 * engine::AtlasPage::kPadding <= b.x ||
                               b.x + b.w + 2 * engine::AtlasPage::kPadding <= a.x ||
                               a.y + a.h + 2 * engine::AtlasPage::kPadding <= b.y ||
                               b.y + b.h + 2 * engine::AtlasPage::kPadding <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // The padding repeats the nearest edge pixel of the sprite.
    const engine::PixelRect& first = placed.front();
    const engine::Image& pixels = page.Pixels();
    EXPECT_EQ(pixels.At(first.x - 1, first.y + 3), pixels.At(first.x, first.y + 3));
    EXPECT_EQ(pixels.At(first.x + first.w, first.y + 3),
              pixels.At(first.x + first.w - 1, first.y + 3));
    // Guards the two checks above: if the left and right edges had the same colour, padding copied
    // from the wrong side would pass as well.
    EXPECT_NE(pixels.At(first.x, first.y + 3), pixels.At(first.x + first.w - 1, first.y + 3));
    engine::Image huge;
    huge.width = huge.height = 80;
    huge.rgba.resize(80 * 80 * 4);
    // A fresh page is used, so the refusal is due to the size, 80 against 64, and not to tiles
    // already placed.
    EXPECT_FALSE(engine::AtlasPage(64, 64).Insert(huge, rect));
}

// This constructor builds the page around one picture instead of taking a size: 12 x 6 with a
// padding of 2 on each side gives 16 x 10.
TEST(AtlasPageTest, APictureAloneFillsAPageOfItsSizeWithItsEdgesRepeated) {
    engine::Image ramp;
    ramp.width = 12;
    ramp.height = 6;
    ramp.rgba.resize(12 * 6 * 4);
    for (int i = 0; i < 12 * 6; ++i) {
        ramp.rgba[i * 4 + 0] = std::uint8_t(i % 12 * 20);  // red across
        // Red changes across and green down, so each pixel of the picture is unique and a shifted
        // or swapped copy cannot match.
        ramp.rgba[i * 4 + 1] = std::uint8_t(i / 12 * 40);  // green down
        ramp.rgba[i * 4 + 3] = 255;
    }
    engine::AtlasPage page(engine::PixelView{ramp.width, ramp.height, ramp.rgba.data()});
    constexpr int pad = engine::AtlasPage::kPadding;
    ASSERT_EQ(page.Width(), 12 + 2 * pad);
    ASSERT_EQ(page.Height(), 6 + 2 * pad);
    // Every page pixel is the nearest pixel of the picture: the picture itself inside, its edges
    // (and corners) repeated into the padding.
    for (int y = 0; y < page.Height(); ++y) {
        for (int x = 0; x < page.Width(); ++x) {
            // Clamping yields the nearest picture pixel: page x = 0 gives -2, which becomes 0, and
            // x = 15 gives 13, which becomes 11. Corners clamp in both directions at once.
            const int sx = std::clamp(x - pad, 0, 11), sy = std::clamp(y - pad, 0, 5);
            ASSERT_EQ(page.At(x, y), ramp.At(sx, sy)) << x << "," << y;
        }
    }
    // Nothing else fits on it.
    engine::PixelRect rect;
    engine::Image dot;
    dot.width = dot.height = 1;
    dot.rgba = {1, 2, 3, 4};
    // Even a single pixel is refused, so later sprites cannot end up on a page made for one
    // picture.
    EXPECT_FALSE(page.Insert(dot, rect));
}

// One long side is enough, in either direction. The pictures here are exactly half a page long, so
// that length already counts as big.
TEST_F(SpriteLibraryTest, APictureOverHalfAPageGetsAPageOfItsOwn) {
    auto image = [](int w, int h) {
        engine::Image made;
        made.width = w;
        made.height = h;
        // The cast comes first so that the multiplication is done in size_t rather than int.
        made.rgba.assign(std::size_t(w) * h * 4, 255);
        return made;
    };
    const int half = SpriteLibrary::kPageSize / 2;
    const engine::SpritePtr wide = SpriteLibrary::Add("made/wide", image(half, 10), {0, 0});
    const engine::SpritePtr tall = SpriteLibrary::Add("made/tall", image(10, half), {0, 0});
    const engine::SpritePtr small = SpriteLibrary::Add("made/small", image(10, 10), {0, 0});
    const engine::SpritePtr other = SpriteLibrary::Add("made/other", image(20, 20), {0, 0});
    const engine::TextureId wideTexture = wide->Texture(*device);
    const engine::TextureId tallTexture = tall->Texture(*device);
    constexpr int pad = engine::AtlasPage::kPadding;
    // The short side is 10 + 2 * 2 = 14. The page is cut to the picture, so a long thin one does
    // not take up a full square page.
    EXPECT_EQ(device->TextureSize(wideTexture), (engine::PixelRect{0, 0, half + 2 * pad, 14}));
    EXPECT_EQ(device->TextureSize(tallTexture), (engine::PixelRect{0, 0, 14, half + 2 * pad}));
    // The source rectangle starts after the padding, so drawing the sprite does not show the
    // repeated edge pixels.
    EXPECT_EQ(wide->SourceRect(), (engine::Rect{pad, pad, float(half), 10}));
    // Small sprites share a page of the usual size, never one of the big ones.
    EXPECT_EQ(small->Texture(*device), other->Texture(*device));
    EXPECT_NE(small->Texture(*device), wideTexture);
    EXPECT_NE(small->Texture(*device), tallTexture);
    EXPECT_EQ(device->TextureSize(small->Texture(*device)).w, SpriteLibrary::kPageSize);
}

// GetApart() differs from Get() in where a new picture is placed, not in which sprite a name
// stands for. Both share one set of loaded sprites, so whichever call comes first decides the
// placement.
TEST_F(SpriteLibraryTest, APictureLoadedApartGetsAPageOfItsOwnAndLeavesDrawnPagesAlone) {
    const engine::SpritePtr shared = SpriteLibrary::Get("quadrants");
    // The texture is asked for before the other sprites are loaded, so the shared page already
    // exists on the device when they arrive.
    const engine::TextureId drawn = shared->Texture(*device);

    const engine::SpritePtr apart = SpriteLibrary::GetApart("coin");
    const engine::SpritePtr missing = SpriteLibrary::GetApart("no_such_art");
    // The placeholder for missing art takes the same path, so a missing file does not touch the
    // shared page either.
    for (const engine::SpritePtr& sprite : {apart, missing}) {
        SCOPED_TRACE(sprite->Name());
        const engine::TextureId own = sprite->Texture(*device);
        EXPECT_NE(own, drawn);
        constexpr int pad = engine::AtlasPage::kPadding;
        const engine::Rect source = sprite->SourceRect();
        EXPECT_EQ(device->TextureSize(own),
                  (engine::PixelRect{0, 0, int(source.w) + 2 * pad, int(source.h) + 2 * pad}));
    }
    EXPECT_TRUE(missing->IsPlaceholder());
    // The shared page it would have gone on is the one already drawn.
    EXPECT_EQ(device->TextureSize(drawn).w, SpriteLibrary::kPageSize);
    // A sprite already loaded is the same sprite, wherever it was placed.
    EXPECT_EQ(SpriteLibrary::GetApart("quadrants"), shared);
    EXPECT_EQ(SpriteLibrary::Get("coin"), apart);
    // A big resize places it apart again.
    engine::ScreenScale::SetOutputSize(1080, 1920);
    SpriteLibrary::RefreshScale();
    // The size is taken from the refreshed source rectangle, so this holds for whatever size the
    // new scale gives. Placement on a shared page would show up as kPageSize.
    EXPECT_EQ(device->TextureSize(apart->Texture(*device)).w,
              int(apart->SourceRect().w) + 2 * engine::AtlasPage::kPadding);
}

// ShapeOf() gives layout data without the cost of loading pixels. It must agree with the loaded
// sprite in every field compared here, or a layout would shift once the picture arrives.
TEST_F(SpriteLibraryTest, ShapeIsReadFromTheDrawnPictureWithoutLoadingIt) {
    const char* names[] = {"quadrants", "coin", "feet_pivot", "frame", "no_such_art", "broken"};
    struct Loaded {
        engine::SpriteMeta meta;
        engine::Vec2 designSize;
    };
    std::vector<Loaded> loaded;
    for (const char* name : names) {
        const engine::SpritePtr sprite = SpriteLibrary::Get(name);
        // Plain values are stored, not sprites, so nothing keeps the pictures loaded past the
        // Clear() below. Loading them also fills the cache that ShapeOf() reads.
        loaded.push_back({sprite->Meta(), sprite->DesignSize()});
    }
    SpriteLibrary::Clear();  // a new run over the filled cache
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        const SpriteLibrary::Shape shape = SpriteLibrary::ShapeOf(names[i]);
        EXPECT_EQ(shape.designSize, loaded[i].designSize);
        EXPECT_EQ(shape.meta.pivot, loaded[i].meta.pivot);
        EXPECT_EQ(shape.meta.border, loaded[i].meta.border);
        EXPECT_EQ(shape.meta.pixelsPerUnit, loaded[i].meta.pixelsPerUnit);
        EXPECT_EQ(shape.meta.ui, loaded[i].meta.ui);
    }
    // Pictures in the cache were read from their headers; what is not there was loaded.
    EXPECT_FALSE(SpriteLibrary::IsLoaded("quadrants"));
    EXPECT_FALSE(SpriteLibrary::IsLoaded("frame"));
    // Art without a cache entry falls back to a full load, which ends in the placeholder and
    // supplies its shape.
    EXPECT_TRUE(SpriteLibrary::IsLoaded("no_such_art"));
    // Falling back to a placeholder does not count as rasterizing, so zero holds even with the
    // missing and the broken name in the list.
    EXPECT_EQ(SpriteLibrary::RasterizedCount(), 0);

    // The rectangle it gives is the one a renderer of the loaded sprite covers.
    auto& renderer = scene->CreateObject("Shaped").AddComponent<engine::SpriteRenderer>();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The rectangle is taken before SetSprite(), so it does not depend on the renderer having
        // the sprite.
        const engine::Rect rect = SpriteLibrary::ShapeOf(name).LocalRect();
        renderer.SetSprite(name);
        EXPECT_EQ(renderer.LocalRect(), rect);
    }
}

// An intact file is written and read back first. Without that, a reader that refused everything
// would pass the damage checks.
TEST_F(SpriteLibraryTest, DamagedCacheFilesAreRefusedAndTheSpriteIsDrawnAgain) {
    engine::Image image;
    image.width = 3;
    image.height = 2;
    for (int i = 0; i < 6 * 4; ++i)
        image.rgba.push_back(std::uint8_t(i * 10));
    const std::string path = ScratchFolder() + "/" + Name() + ".sprite";
    ASSERT_TRUE(engine::SpriteCacheFile::Write(path, image, 30.0f, 20.0f));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    in.close();

    engine::Image read;
    float w = 0, h = 0;
    ASSERT_TRUE(engine::SpriteCacheFile::Read(path, read, w, h));
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.rgba, image.rgba);
    EXPECT_EQ(w, 30.0f);
    EXPECT_EQ(h, 20.0f);

    std::string noWidth = whole;
    // Bytes 8 to 11 hold the width. A zero there must be refused even though the rest of the file
    // is intact.
    noWidth.replace(8, 4, std::string(4, '\0'));
    std::string otherMagic = whole;
    otherMagic[7] = '1';  // the layout before pages
    std::string otherPadding = whole;
    // Byte 24 holds the padding the pixels were stored with. The picture is stored with its
    // border, so a file made for another kPadding would not fit the pages of this build.
    otherPadding[24] = char(engine::AtlasPage::kPadding + 1);
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"empty", ""},
        {"header cut", whole.substr(0, 12)},
        {"pixels cut", whole.substr(0, whole.size() - 1)},
        {"bytes after the pixels", whole + "x"},
        {"zero width", noWidth},
        {"another layout", otherMagic},
        {"another padding", otherPadding},
    };
    for (const auto& c : damaged) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before it is read.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_FALSE(engine::SpriteCacheFile::Read(path, read, w, h)) << c.what;
        // Read() copies the picture while Mapped gives a view of the file, so both ways in have to
        // refuse the same damage. After a refused Open() the view must be null, not point into a
        // bad file.
        engine::SpriteCacheFile::Mapped mapped;
        EXPECT_FALSE(mapped.Open(path)) << c.what;
        EXPECT_EQ(mapped.Padded().words, nullptr) << c.what;
    }
    EXPECT_FALSE(engine::SpriteCacheFile::Read(path + ".missing", read, w, h));

    // A cache file of the library's own that was damaged: the sprite is rasterized again.
    const engine::Vec2 size = SpriteLibrary::Get("quadrants")->DesignSize();
    // Forgetting the loaded sprite forces the next Get() to go to disk, where it meets the
    // shortened file.
    SpriteLibrary::Clear();
    for (const auto& entry : std::filesystem::directory_iterator(SpriteLibrary::CacheFolder()))
        std::filesystem::resize_file(entry.path(), 30);
    EXPECT_EQ(SpriteLibrary::Get("quadrants")->DesignSize(), size);
    EXPECT_EQ(SpriteLibrary::RasterizedCount(), 1);
    EXPECT_EQ(SpriteLibrary::DiskCacheHits(), 0);
}

// A 20 x 10 view box at scale 3 gives 60 x 30 pixels. The left half is opaque red and the right
// half, from x = 30, is half-transparent blue.
TEST(SvgRasterizerTest, RendersAtScaleAndRefusesNonsense) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 10'>"
        "<rect width='10' height='10' fill='#ff0000'/><rect x='10' width='10' height='10' "
        "fill='#0000ff' fill-opacity='0.5'/></svg>";
    const std::vector<unsigned char> bytes(svg.begin(), svg.end());
    float w = 0, h = 0;
    ASSERT_TRUE(engine::SvgRasterizer::IntrinsicSize(bytes, w, h));
    EXPECT_EQ(w, 20.0f);
    EXPECT_EQ(h, 10.0f);
    engine::Image image;
    ASSERT_TRUE(engine::SvgRasterizer::Rasterize(bytes, 3.0f, image));
    EXPECT_EQ(image.width, 60);
    EXPECT_EQ(image.height, 30);
    // At() packs a pixel as 0xRRGGBBAA, with alpha in the lowest byte.
    EXPECT_EQ(image.At(5, 5), 0xFF0000FFu);
    // Straight alpha: the half-transparent blue keeps its full blue.
    EXPECT_EQ(image.At(50, 15) >> 8, 0x0000FFu);
    // Half of 255 is 127.5, so either rounding is accepted. With premultiplied colour the blue
    // above would also be near 128 instead of 255.
    EXPECT_NEAR(int(image.At(50, 15) & 0xFF), 128, 1);
    std::string error;
    const std::string junk = "not svg";
    EXPECT_FALSE(engine::SvgRasterizer::Rasterize({junk.begin(), junk.end()}, 1.0f, image, &error));
    EXPECT_FALSE(error.empty());
    // The bytes are the valid drawing from above, so the scale of zero alone causes the refusal.
    // No error string is passed, which shows that it is optional.
    EXPECT_FALSE(engine::SvgRasterizer::Rasterize(bytes, 0.0f, image));
}

}  // namespace
}  // namespace rendertest
