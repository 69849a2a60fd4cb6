// The start screens as a player sees them, in each language: the notice before and after its
// box is ticked, and the loading screen with its tip. The pictures stay in the build folder for a
// person to look at; the checks are what a glance would catch: a missing picture (the magenta
// stand-in), an empty frame, a box that does not change when ticked, a tip without its words.
#include <filesystem>
#include <set>

#include "FlowGame.h"
#include "engine/render/SvgRasterizer.h"

namespace fs = std::filesystem;
using Json = FlowGame::Json;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const engine::Image& image, int x, int y) {
    const std::uint32_t v = image.At(x, y);
    return {int(v >> 24) & 255, int(v >> 16) & 255, int(v >> 8) & 255};
}

int Magenta(const engine::Image& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = At(image, x, y);
            if (c.r > 235 && c.g < 30 && c.b > 235) ++n;
        }
    return n;
}

int Colours(const engine::Image& image) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4)
            seen.insert(image.At(x, y) >> 12);
    return static_cast<int>(seen.size());
}

class StartPictures : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quill-pictures-" + std::to_string(getpid()) + "-" + GetParam());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        game = std::make_unique<FlowGame>(dir / "data", (dir / "run.log").string(),
                                          std::vector<std::string>{"--lang", GetParam()});
    }
    void TearDown() override {
        game.reset();
        if (!HasFailure()) fs::remove_all(dir);
    }

    engine::Image Picture(const std::string& name) {
        const fs::path folder = fs::path(QUILL_BINARY_DIR) / "screenshots";
        fs::create_directories(folder);
        const std::string path = (folder / ("start_" + name + "_" + GetParam() + ".png")).string();
        game->Ok({{"cmd", "screenshot"}, {"path", path}});
        engine::Image image;
        EXPECT_TRUE(engine::PngFile::Read(path, image)) << path;
        EXPECT_EQ(Magenta(image), 0) << path;
        EXPECT_GT(Colours(image), 40) << path;
        return image;
    }
    // The screen pixel a quarter into an object's box from its top left (clear of the tick,
    // which crosses the centre).
    Rgb InsideOf(const engine::Image& image, const std::string& name) {
        Json objects = game->Ok({{"cmd", "find"}, {"name", name}})["objects"];
        EXPECT_FALSE(objects.empty()) << name;
        if (objects.empty() || objects[0]["rect"].is_null()) return {-1, -1, -1};
        const Json& r = objects[0]["rect"];
        return At(image, int(r["x"].get<double>() + r["w"].get<double>() / 4),
                  int(r["y"].get<double>() + r["h"].get<double>() / 4));
    }

    fs::path dir;
    std::unique_ptr<FlowGame> game;
};

TEST_P(StartPictures, TheNoticeTicksAndTheLoadingScreenShowsATip) {
    game->Advance(0.5);
    const Rgb empty = InsideOf(Picture("notice"), "CheckImage");
    EXPECT_GT(empty.r, 200) << "an empty box is white";
    EXPECT_GT(empty.g, 200);
    ASSERT_TRUE(game->Tap("CheckBoxButton"));
    game->Advance(0.2);
    const Rgb ticked = InsideOf(Picture("notice_ticked"), "CheckImage");
    EXPECT_LT(ticked.r, 120) << "a ticked box is green";
    EXPECT_GT(ticked.g, 150);
    ASSERT_TRUE(game->Tap("ConfirmButton"));
    ASSERT_TRUE(game->WaitForScenes({"MainScene"}, 2.0));

    game->Advance(0.5);
    ASSERT_TRUE(game->Tap("PlayButton"));
    game->Advance(0.5);
    Picture("loading");
    EXPECT_FALSE(game->Text("TipTitle").empty());
    EXPECT_FALSE(game->Text("TipDescription").empty());
    EXPECT_NE(game->Text("LoadingText"), "") << "the loading words are there";
    if (std::string(GetParam()) != "English") {
        EXPECT_NE(game->Text("LoadingText"), "Loading...") << "translated";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StartPictures,
                         ::testing::Values("English", "Korean", "Japanese"),
                         [](const ::testing::TestParamInfo<const char*>& testCase) {
                             return std::string(testCase.param);
                         });

}  // namespace
