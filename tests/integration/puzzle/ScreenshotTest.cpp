// Pictures of the puzzle as a player sees them (the headless frame is the window's frame): a
// fresh board, a chain in the middle of its merge, the continue offer and the result. Each is
// kept in the build folder for a person to look at; the checks are what a glance would catch:
// a missing picture (the magenta stand-in), an empty frame, the waiting brick not where it
// stands.
#include <filesystem>
#include <set>

#include "PuzzleFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SvgRasterizer.h"

namespace {

namespace fs = std::filesystem;

class PuzzlePictureTest : public PuzzleTest {
  protected:
    engine::Image Picture(const std::string& name) {
        const fs::path folder = fs::path(QUILL_BINARY_DIR) / "screenshots";
        fs::create_directories(folder);
        const std::string path = (folder / ("puzzle_" + name + ".png")).string();
        game->Ok({{"cmd", "screenshot"}, {"path", path}});
        engine::Image image;
        EXPECT_TRUE(engine::PngFile::Read(path, image)) << path;
        EXPECT_EQ(image.width, 540);
        EXPECT_EQ(image.height, 960);
        return image;
    }
    static int Magenta(const engine::Image& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint32_t v = image.At(x, y);
                const int r = (v >> 24) & 255, g = (v >> 16) & 255, b = (v >> 8) & 255;
                if (r > 235 && g < 30 && b > 235) ++n;
            }
        return n;
    }
    static int Colours(const engine::Image& image) {
        std::set<std::uint32_t> seen;
        for (int y = 0; y < image.height; y += 4)
            for (int x = 0; x < image.width; x += 4)
                seen.insert(image.At(x, y) >> 12);
        return static_cast<int>(seen.size());
    }
};

TEST_F(PuzzlePictureTest, FreshBoardMidChainAndTheEndOfAGame) {
    SavedGame saved;
    saved.Cell(30, 8).Cell(31, 4).Cell(32, 64).Cell(33, 128).Cell(34, 2).Cell(27, 16).Cell(29, 32);
    saved.queue = {4, 2, 8, 16, 2};
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    engine::Image fresh = Picture("board");
    EXPECT_EQ(Magenta(fresh), 0);
    EXPECT_GT(Colours(fresh), 200);
    // The waiting brick (a 4: warm yellow in the classic skin) stands at the launcher.
    const engine::Vec2 launcher =
        engine::Camera::Main()->WorldToScreenPoint(engine::Vec3(0.0f, -3.44f - 0.3f, 0.0f));
    const std::uint32_t at = fresh.At(int(launcher.x), int(launcher.y));
    EXPECT_GT((at >> 24) & 255, 200u);
    EXPECT_GT((at >> 16) & 255, 150u);
    EXPECT_LT((at >> 8) & 255, 140u);

    ShootInto(1);
    game->Advance(0.45);
    engine::Image chain = Picture("mid_chain");
    EXPECT_EQ(Magenta(chain), 0);
    ASSERT_TRUE(game->WaitUntilAtRest());

    Open(SavedGame{});
    ASSERT_TRUE(game->WaitUntilAtRest());
    EXPECT_EQ(Magenta(Picture("fresh")), 0);
}

TEST_F(PuzzlePictureTest, GameOver) {
    SavedGame saved;
    const int values[] = {64, 128, 256, 512, 1024, 2048, 4096};
    for (int row = 0; row < 7; ++row)
        saved.Cell(row * 5, values[row]);
    saved.Cell(31, 8).Cell(32, 16).Cell(27, 2);
    Open(saved);
    game->Advance(1.0);
    ASSERT_TRUE(game->PopupVisible("Popup - Continue"));
    EXPECT_EQ(Magenta(Picture("continue")), 0);
    ASSERT_TRUE(game->Tap("Popup - Continue/CloseButton"));
    game->Advance(1.0);
    ASSERT_TRUE(game->PopupVisible("Popup - GameOver"));
    EXPECT_EQ(Magenta(Picture("game_over")), 0);
}

}  // namespace
