// The lobby's flying rewards: how a reward splits into pieces, and that the pieces only show it.
#include "AppFixture.h"
#include "app/MainUIManager.h"
#include "core/StatisticsData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// One row of the table: `gold` picks the chunk rule, and `pieces` lists the expected amounts in
// the order they are split off.
struct SplitCase {
    const char* name;
    bool gold;
    int value;
    std::vector<int> pieces;
};

class RewardSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(RewardSplit, FollowsTheChunkRules) {
    const SplitCase& c = GetParam();
    // The chunk depends on the whole reward and the kind of currency; SplitReward then cuts by
    // that chunk and puts the remainder last.
    const int chunk =
        c.gold ? MainUIManager::GoldChunk(c.value) : MainUIManager::RubyChunk(c.value);
    EXPECT_EQ(MainUIManager::SplitReward(c.value, chunk), c.pieces);
}

// One more gold can change the chunk: 140 splits by 20, but 141 splits by 70 and leaves a piece of
// 1. The vector of seven 20s needs round brackets, since braces would make the two elements 7 and
// 20. The names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Pieces, RewardSplit,
    ::testing::Values(SplitCase{"Gold140IsSevenOf20", true, 140, std::vector<int>(7, 20)},
                      SplitCase{"Gold141Is70And70And1", true, 141, {70, 70, 1}},
                      SplitCase{"Gold50Is20And20And10", true, 50, {20, 20, 10}},
                      SplitCase{"Ruby25Is10And10And5", false, 25, {10, 10, 5}},
                      SplitCase{"Ruby8IsOnePiece", false, 8, {8}},
                      SplitCase{"ZeroIsNothing", true, 0, {}},
                      SplitCase{"NegativeIsNothing", false, -5, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class LobbyRewardsTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        engine::GameObject& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        // Places each object 700 units off the canvas centre, which gives the pieces a distance to
        // fly.
        auto make = [&](const char* name) -> engine::GameObject& {
            engine::GameObject& o = scene->CreateObject(name, &canvas.GetTransform());
            engine::ui::RectTransform::Of(o).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 700.0f},
                                                   {100.0f, 100.0f});
            return o;
        };
        engine::GameObject& layer = make("FlyingPieces");
        gold = &make("Gold");
        engine::GameObject& managerObject = scene->CreateObject("MainUIManager");
        ui = &managerObject.AddComponent<MainUIManager>();
        ui->flyingLayer = engine::Ref<engine::Transform>(layer.GetTransform());
        ui->goldObj = engine::Ref<engine::GameObject>(*gold);
        // Makes the sound manager before any reward is shown, as both tests count the reward's
        // sound.
        MakeManager();
        Frames(1);
    }
    MainUIManager* ui = nullptr;
    engine::GameObject* gold = nullptr;
};

TEST_F(LobbyRewardsTest, PiecesFlyToTheirTargetAndPayNothingOnArrival) {
    StatisticsData::AddGold(e_CashGainType::free, 141);  // credited when claimed
    // Counted from here, so sounds played during set-up do not matter.
    const std::size_t before = Played().size();
    ui->ShowGoldAndMoveToCashArea(141, {0.0f, 0.0f, 0.0f}, e_CashGainType::free);
    // 141 splits into 70, 70 and 1.
    EXPECT_EQ(ui->FlyingPieceCount(), 3);
    ASSERT_EQ(Played().size(), before + 1) << "one reward sound for the whole reward";
    EXPECT_EQ(Played().back(), "sfx/show_gold_reward");
    Seconds(2.0f);
    EXPECT_EQ(ui->FlyingPieceCount(), 0);
    // If the pieces paid on arrival as well, this would be 282.
    EXPECT_EQ(StatisticsData::GetCurrentGold(), 141);
}

TEST_F(LobbyRewardsTest, AZeroRewardPlaysItsSoundAndFliesNothing) {
    const std::size_t before = Played().size();
    ui->ShowGoldAndMoveToCashArea(0, {0.0f, 0.0f, 0.0f}, e_CashGainType::free);
    EXPECT_EQ(ui->FlyingPieceCount(), 0);
    // The sound does not depend on there being pieces: a reward of 0 splits into an empty list.
    EXPECT_EQ(Played().size(), before + 1);
}

}  // namespace
