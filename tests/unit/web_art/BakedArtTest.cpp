#include "engine/backend/web/BakedArt.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SvgRasterizer.h"
#include "engine/util/Log.h"

namespace {

using engine::BakedArt;
using engine::Image;

Image Filled(int w, int h, std::uint32_t rgba) {
    Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) {
        image.rgba.push_back(std::uint8_t(rgba >> 24));
        image.rgba.push_back(std::uint8_t(rgba >> 16));
        image.rgba.push_back(std::uint8_t(rgba >> 8));
        image.rgba.push_back(std::uint8_t(rgba));
    }
    return image;
}

// A folder of baked pictures of one SVG at two scales, each filled with its own colour so the
// test sees which one was picked.
class BakedArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_folder = m_temp.Path();
        Bake(500, Filled(50, 20, 0xFF000080u));    // 100 x 40 SVG pixels at 0.5
        Bake(1000, Filled(100, 40, 0x0000FFFFu));  // and at 1.0
        BakedArt::SetFolder(m_folder.string());
    }
    void TearDown() override { BakedArt::SetFolder(""); }
    void Bake(int scaleMilli, const Image& image) {
        const std::string stem =
            fmt::format("{:016x}_{}", engine::SpriteLibrary::CacheHash(m_svg), scaleMilli);
        ASSERT_TRUE(engine::PngFile::Write((m_folder / (stem + ".png")).string(), image));
        List(stem + " 100 40");
    }
    void List(const std::string& line) {
        std::ofstream(m_folder / BakedArt::kSizesFile, std::ios::app) << line << "\n";
    }

    std::vector<unsigned char> m_svg{'<', 's', 'v', 'g', '/', '>'};
    TempFolder m_temp;
    std::filesystem::path m_folder;
};

TEST_F(BakedArtTest, PicksTheSmallestBakedPictureAtLeastAsLargeAndSizesItExactly) {
    struct Case {
        float scale;
        int width, height;
        std::uint32_t colour;  // which baked picture it came from
    } cases[] = {
        {0.5f, 50, 20, 0xFF000080u},   // exact: no resampling
        {0.3f, 30, 12, 0xFF000080u},   // shrunk from the 0.5 picture
        {0.75f, 75, 30, 0x0000FFFFu},  // shrunk from the 1.0 picture
        {1.0f, 100, 40, 0x0000FFFFu},
        {1.5f, 150, 60, 0x0000FFFFu},  // larger than any: grown from the largest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Image out;
        ASSERT_TRUE(BakedArt::Draw(m_svg, c.scale, out));
        EXPECT_EQ(out.width, c.width);
        EXPECT_EQ(out.height, c.height);
        EXPECT_EQ(out.At(c.width / 2, c.height / 2), c.colour);
        EXPECT_EQ(out.At(0, 0), c.colour) << "an edge of a flat picture stays flat";
    }
    float w = 0, h = 0;
    ASSERT_TRUE(BakedArt::SizeOf(m_svg, w, h));
    EXPECT_EQ(w, 100.0f);
    EXPECT_EQ(h, 40.0f);
}

TEST_F(BakedArtTest, AnSvgThatWasNotBakedIsNotDrawn) {
    const std::vector<unsigned char> other{'<', 'g', '/', '>'};
    Image out;
    float w = 0, h = 0;
    EXPECT_FALSE(BakedArt::Draw(other, 0.5f, out));
    EXPECT_FALSE(BakedArt::SizeOf(other, w, h));
}

TEST_F(BakedArtTest, LinesOfTheListThatAreNoPicturesSizeAreRefusedAndTheRestStillServe) {
    const std::vector<unsigned char> other{'<', 'g', '/', '>'};
    const std::string stem = fmt::format("{:016x}_500", engine::SpriteLibrary::CacheHash(other));
    ASSERT_TRUE(
        engine::PngFile::Write((m_folder / (stem + ".png")).string(), Filled(50, 20, 0xFF000080u)));
    const std::string bad[] = {
        stem + " 100",                      // no height
        stem + " -100 40",                  // a negative width
        stem + " nan 40",                   // no number
        stem + " inf 40",                   // no finite size
        stem + " 100 1e30",                 // far beyond any picture
        stem.substr(0, 16) + "_x 100 40",   // no scale
        "zz" + stem.substr(2) + " 100 40",  // no hash
        "",
    };
    engine::log::CaptureForTests(true);
    for (const std::string& line : bad)
        List(line);
    BakedArt::SetFolder(m_folder.string());
    float w = 0, h = 0;
    Image out;
    EXPECT_FALSE(BakedArt::SizeOf(other, w, h));
    EXPECT_FALSE(BakedArt::Draw(other, 0.5f, out));
    std::size_t refused = 0;
    for (const std::string& line : engine::log::Captured())
        refused += line.find("is not a picture's size") != std::string::npos;
    EXPECT_EQ(refused, std::size(bad)) << "each refused line is logged";
    engine::log::CaptureForTests(false);
    ASSERT_TRUE(BakedArt::SizeOf(m_svg, w, h)) << "the sound lines still serve";
    EXPECT_EQ(w, 100.0f);
}

TEST(BakedArtResampleTest, TransparentPixelsDoNotDarkenTheColourNextToThem) {
    // Half opaque white, half fully transparent black: shrunk to one pixel it is white at half
    // alpha, not grey.
    Image source = Filled(2, 1, 0xFFFFFFFFu);
    source.rgba[4] = source.rgba[5] = source.rgba[6] = source.rgba[7] = 0;
    const Image out = BakedArt::Resample(source, 1, 1);
    EXPECT_EQ(out.At(0, 0), 0xFFFFFF80u);
}

}  // namespace
