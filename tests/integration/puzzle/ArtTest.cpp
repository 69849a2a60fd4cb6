// The puzzle's art: every brick of every value in every brick skin of the table exists under the
// catalogue's sprite names, and within a skin no two values look alike; every board skin and
// effect skin has its pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PuzzleDriver.h"
#include "core/CSVReader.h"
#include "engine/render/SvgRasterizer.h"
#include "engine/storage/Resources.h"
#include "meta/SkinDataManager.h"

namespace {

// The members start at zero because AverageColour adds into them pixel by pixel before dividing;
// the finished channels run from 0 to 255.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

// The brick's average colour over its opaque pixels: the face, its lip and its number together,
// which is what the eye takes in at a glance.
bool AverageColour(const std::string& sprite, Rgb& out, std::string& error) {
    // A missing or unreadable picture ends in false with the reason in error, so the test can name
    // the brick that failed.
    std::optional<std::vector<unsigned char>> svg =
        engine::Resources::LoadBytes("art/" + sprite + ".svg");
    if (!svg) {
        error = "missing " + sprite;
        return false;
    }
    engine::Image image;
    if (!engine::SvgRasterizer::Rasterize(*svg, 0.5f, image, &error)) return false;
    double weight = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // A pixel is packed with red in the top byte and alpha in the lowest. Alpha weights
            // each channel, so a soft edge counts only for its share: alpha 51 adds a fifth of its
            // colour and 0.2 to the weight.
            const std::uint32_t v = image.At(x, y);
            const double a = (v & 255) / 255.0;
            out.r += a * ((v >> 24) & 255);
            out.g += a * ((v >> 16) & 255);
            out.b += a * ((v >> 8) & 255);
            weight += a;
        }
    }
    // At least half the area must be covered: a picture of 100 by 100 pixels needs a weight of
    // 5000. A picture with no opaque pixel also leaves here, before the division by its zero
    // weight.
    if (weight < image.width * image.height * 0.5) {
        error = sprite + " is mostly transparent";
        return false;
    }
    out.r /= weight;
    out.g /= weight;
    out.b /= weight;
    return true;
}

// Straight-line distance in RGB. Against the limit of 24 used below, two colours 14 apart in every
// channel pass (about 24.2), while 13 apart fail (about 22.5).
double Distance(const Rgb& a, const Rgb& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

class ArtTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Resources::SetRoot(bot::AssetsFolder()); }
    static std::vector<std::string> FileNames(const std::string& table) {
        std::vector<std::string> names;
        for (const CSVRow& row : CSVReader::Read(table))
            names.push_back(row.GetString("FileName"));
        return names;
    }
};

TEST_F(ArtTest, EveryBrickSkinHasADistinctBrickForEveryValue) {
    const std::vector<std::string> skins = FileNames("Brick_skin_data");
    // A short or empty table would let the loops below pass without checking anything.
    ASSERT_GE(skins.size(), 6u);
    for (const std::string& skin : skins) {
        std::vector<Rgb> colours;
        std::vector<int> values;
        // Doubling from 2 to 16384 gives 14 values, so each skin needs 14 pictures.
        for (int value = 2; value <= 16384; value *= 2) {
            const std::string sprite = SkinDataManager::ReturnBrickSpriteName(skin, value);
            // The colour is declared anew for each value, since AverageColour adds to what it is
            // given.
            Rgb c;
            std::string error;
            ASSERT_TRUE(AverageColour(sprite, c, error)) << skin << " " << value << ": " << error;
            colours.push_back(c);
            values.push_back(value);
        }
        for (size_t i = 0; i < colours.size(); ++i) {
            // Starting at i + 1 compares each pair once and no brick with itself: 91 pairs for 14
            // values.
            for (size_t j = i + 1; j < colours.size(); ++j) {
                EXPECT_GT(Distance(colours[i], colours[j]), 24.0)
                    << skin << ": " << values[i] << " and " << values[j] << " look alike";
            }
        }
    }
}

TEST_F(ArtTest, BoardAndEffectSkinsHaveTheirPictures) {
    for (const std::string& board : FileNames("Board_skin_data")) {
        // Each board skin has two pictures, the board itself and the one under ui/skins; both
        // names come from the same table entry.
        for (const std::string& sprite : {"boards/" + board, "ui/skins/boards/" + board + "_ui"}) {
            float w = 0, h = 0;
            std::optional<std::vector<unsigned char>> svg =
                engine::Resources::LoadBytes("art/" + sprite + ".svg");
            // This has to stop the test, because the next line dereferences the loaded bytes.
            ASSERT_TRUE(svg) << sprite;
            EXPECT_TRUE(engine::SvgRasterizer::IntrinsicSize(*svg, w, h)) << sprite;
        }
    }
    for (const std::string& effect : FileNames("Effect_skin_data")) {
        for (const std::string& sprite :
             {"ui/skins/effects/" + effect, "effects/" + effect + "_particle"}) {
            float w = 0, h = 0;
            std::optional<std::vector<unsigned char>> svg =
                engine::Resources::LoadBytes("art/" + sprite + ".svg");
            ASSERT_TRUE(svg) << sprite;
            EXPECT_TRUE(engine::SvgRasterizer::IntrinsicSize(*svg, w, h)) << sprite;
        }
    }
}

}  // namespace
