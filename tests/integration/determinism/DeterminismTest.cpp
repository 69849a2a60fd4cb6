// The same seed and the same commands give the same game: a seeded bot game played twice goes
// through the same states, shot by shot and frame by frame; another seed plays another game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "BotStrategy.h"
#include "PuzzleDriver.h"

namespace {

using bot::Json;

constexpr int kShots = 40;

// FNV-1a over the text of a state: equal states give equal hashes, and any difference in a cell,
// the queue, the score, the balances or a popup changes it.
std::uint64_t Hash(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// One step of a game as the test saw it: the frame it reached and the hash of the whole state.
struct Step {
    long frame;
    std::uint64_t state;
    bool operator==(const Step&) const = default;
};

class DeterminismTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (const std::filesystem::path& dir : m_dirs)
            if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    // Plays up to kShots shots of the bot's strategy on a fresh install with this seed, each one
    // as soon as the board is at rest, and records the state after each; stops early when the
    // game shows a popup (the end of the game).
    std::vector<Step> Play(std::uint64_t seed) {
        bot::DriverOptions options;
        options.dataDir = FreshFolder().string();
        options.seed = seed;
        bot::PuzzleDriver game(options);
        // A fresh game offers the 256 brick; the player declines it.
        game.CloseStartOffer();
        std::vector<Step> steps{{game.Frames(), Hash(game.State().dump())}};
        for (int shot = 0; shot < kShots; ++shot) {
            if (!game.WaitUntilAtRest(30.0)) break;
            const Json board = game.Board();
            const int column = bot::ChooseColumn(board["cells"].get<std::vector<int>>(),
                                                 board.value("waiting", 0));
            if (!game.Shoot(column).value("accepted", false)) break;
            game.WaitUntilAtRest(30.0);
            steps.push_back({game.Frames(), Hash(game.State().dump())});
        }
        return steps;
    }

    std::filesystem::path FreshFolder() {
        std::filesystem::path dir =
            std::filesystem::temp_directory_path() /
            ("quill-determinism-" + std::to_string(getpid()) + "-" + std::to_string(m_dirs.size()));
        std::filesystem::remove_all(dir);
        m_dirs.push_back(dir);
        return dir;
    }

  private:
    std::vector<std::filesystem::path> m_dirs;
};

TEST_F(DeterminismTest, TheSameSeedPlaysTheSameGameShotByShot) {
    const std::vector<Step> first = Play(20240304);
    const std::vector<Step> second = Play(20240304);
    // Enough of a game to mean something: most shots were taken.
    ASSERT_GT(first.size(), kShots / 2u);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].frame, second[i].frame) << "after shot " << i;
        EXPECT_EQ(first[i].state, second[i].state) << "after shot " << i;
    }
}

TEST_F(DeterminismTest, AnotherSeedPlaysAnotherGame) {
    const std::vector<Step> one = Play(20240304);
    const std::vector<Step> other = Play(77);
    ASSERT_GT(one.size(), 1u);
    ASSERT_GT(other.size(), 1u);
    // The bricks drawn differ from the start: the opening state already tells the games apart.
    EXPECT_NE(one.front().state, other.front().state);
    EXPECT_NE(one, other);
}

}  // namespace
