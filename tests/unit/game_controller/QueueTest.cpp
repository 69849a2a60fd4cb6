// The brick queue: the first brick of a fresh game, the stored queue shifting with every shot,
// and a resumed game showing exactly the queue it was left with.
#include <array>

#include "ControllerFixture.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/GameDataManager.h"
#include "core/StatisticsData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/util/Random.h"

namespace {

// The values the next `n` draws give for a seed, as the queue would take them.
std::vector<int> DrawsFor(std::uint64_t seed, int n) {
    // This replaces the seed the fixture has set, so the caller's seed decides the draws from here
    // on.
    engine::Random::Seed(seed);
    std::vector<int> values;
    // A draw is an exponent: 3 stands for a brick of 1 << 3 = 8.
    for (int i = 0; i < n; ++i)
        values.push_back(1 << GameDataManager::ReturnRandValue());
    // Seeding again rewinds the generator, so the scene built next draws these same values.
    // Without it, start-up would continue with draw n + 1 and the prediction would not match.
    engine::Random::Seed(seed);
    return values;
}

bool PadOn(engine::Transform* pad) {
    return pad->GetGameObject().GetComponent<engine::BoxCollider2D>()->IsEnabled();
}

TEST_F(ControllerTest, AFreshGameTakesItsFirstBrickFromTheStartUpDraws) {
    const std::vector<int> d = DrawsFor(99, 5);
    BuildScene();

    // Start-up drew four values for the previews; the first became the waiting brick and a
    // fifth draw joined the end of the queue.
    EXPECT_EQ(m_controller->newBrickValue, d[0]);
    EXPECT_EQ(WaitingShown(), d[0]);
    EXPECT_EQ(StoredQueue(), (std::array<int, 5>{d[0], d[1], d[2], d[3], d[4]}));
    // Preview slot i shows queue slot i + 1, because queue slot 0 is the brick already waiting at
    // the launcher.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PreviewShown(i), d[i + 1]) << "slot " << i;
    EXPECT_EQ(InGameData::GetGameStats(), e_GameStatus::isPlaying);
    for (engine::Transform* pad : m_pads)
        EXPECT_TRUE(PadOn(pad));
}

// Two queues exist side by side. The stored one moves up by a slot per shot and gets a new value
// at its end, while the controller's s_BrickPreviewList stays as it was. Code that needs the
// current order has to read the stored queue.
TEST_F(ControllerTest, EachShotShiftsTheStoredQueueByOneAndLeavesTheMemoryQueue) {
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    for (int shot = 0; shot < 3; ++shot) {
        const std::array<int, 5> before = StoredQueue();
        // A copy and not a reference, since the comparison after the shot would otherwise hold the
        // list against itself.
        const std::vector<std::string> memory = m_controller->s_BrickPreviewList;
        Shoot(shot);
        ASSERT_TRUE(RunUntilReady()) << "shot " << shot;

        const std::array<int, 5> after = StoredQueue();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(after[i], before[i + 1]) << "slot " << i;
        EXPECT_GT(after[4], 0);
        // before[0] was the brick just shot, so before[1] is the next one to wait.
        EXPECT_EQ(m_controller->newBrickValue, before[1]);
        EXPECT_EQ(WaitingShown(), before[1]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(PreviewShown(i), after[i + 1]);
        EXPECT_EQ(m_controller->s_BrickPreviewList, memory);
    }
}

// The bricks 2 and 4 are neighbours but unequal, so start-up has nothing to merge and the board
// must come back cell for cell. The two 2s in a row in the queue check that repeated values keep
// their own slots.
TEST_F(ControllerTest, AResumedGameShowsExactlyTheStoredQueueAndRebuildsItsBricks) {
    std::array<int, 35> cells{};
    cells[30] = 2;
    cells[31] = 4;
    StoreGame(cells, {8, 2, 2, 4, 16});
    BuildScene();
    // One frame has to be enough: the queue and the bricks are restored at start-up and not after
    // some animation.
    Frame();

    EXPECT_EQ(m_controller->newBrickValue, 8);
    EXPECT_EQ(WaitingShown(), 8);
    const int previews[4] = {2, 2, 4, 16};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PreviewShown(i), previews[i]) << "slot " << i;
    EXPECT_EQ(StoredQueue(), (std::array<int, 5>{8, 2, 2, 4, 16}));
    EXPECT_EQ(Cells(), cells);
    for (int i : {30, 31}) {
        engine::GameObject* brick = InGameData::GetBrickObjectAtIndex(i);
        ASSERT_NE(brick, nullptr);
        const engine::Vec3 at = brick->GetTransform().WorldPosition();
        // The board's child i is the anchor of cell i, so a rebuilt brick has to sit exactly on
        // the child with its own index.
        const engine::Vec3 anchor = m_board->GetChild(i).WorldPosition();
        EXPECT_NEAR(at.x, anchor.x, 1e-4f);
        EXPECT_NEAR(at.y, anchor.y, 1e-4f);
        EXPECT_TRUE(
            brick->FindChild("GameOverBar")->GetComponent<engine::BoxCollider2D>()->IsEnabled());
    }
}

TEST_F(ControllerTest, AStoredQueueSlotHoldingNoBrickIsRedrawnInsteadOfShootingAnEmptyBrick) {
    // A kill between the writes of a fresh start can leave cleared slots behind.
    StoreGame({}, {0, 0, 0, 0, 0});
    BuildScene();
    // The smallest brick is 2, so anything above 1 rules out both a cleared slot and an exponent
    // of 0, which would give 1.
    EXPECT_GT(m_controller->newBrickValue, 1);
    for (int v : StoredQueue())
        EXPECT_GT(v, 1);
    Shoot(2);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_GT(InGameData::GetBrickValueAtIndex(32), 1);
    EXPECT_GT(m_controller->newBrickValue, 1);
}

// The reward overwrites slot 0 and leaves the others alone: {4, 8, 16, 32, 64} becomes {256, 8,
// 16, 32, 64}. The 4 is lost, and after the 256 has been shot the 8 is next.
TEST_F(ControllerTest, TheRewarded256BrickReplacesTheWaitingBrickAndSurvivesARestart) {
    StoreGame({}, {4, 8, 16, 32, 64});
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    m_controller->ShowVideoAdsToGet256Brick();
    EXPECT_EQ(m_controller->newBrickValue, 256);
    EXPECT_EQ(WaitingShown(), 256);
    // The restart rebuilds the game from the preference store alone, so the 256 can come back only
    // because it was written there.
    EXPECT_EQ(StoredQueue()[0], 256);

    Restart();
    EXPECT_EQ(m_controller->newBrickValue, 256);
    Shoot(0);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(30), 256);
    EXPECT_EQ(m_controller->newBrickValue, 8);
}

// During these tutorial steps the waiting brick follows the progress count and not the queue. The
// count is read at each load, which is why changing it and calling LoadANewBrick is enough to
// switch steps within one scene.
TEST_F(ControllerTest, TheTutorialChoosesTheWaitingBrickAndThePadsByStep) {
    StatisticsData::SetTutorialProgressCount(15);
    BuildScene();
    EXPECT_EQ(m_controller->newBrickValue, 16);

    StatisticsData::SetTutorialProgressCount(16);
    m_controller->LoadANewBrick(e_GameStatus::isPlaying, InGameManager::e_BrickStatus::Update);
    EXPECT_EQ(m_controller->newBrickValue, 2);
    // Step 16 leaves a single column open, so the player can shoot nowhere but into column 3.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(PadOn(m_pads[c]), c == 3) << "pad " << c;

    struct Case {
        int step;
        int value;
    };
    // Different steps may share a value: 11 and 14 give an 8, while 10 and 20 give a 32.
    for (const Case& c : {Case{11, 8}, Case{14, 8}, Case{10, 32}, Case{20, 32}}) {
        StatisticsData::SetTutorialProgressCount(c.step);
        m_controller->LoadANewBrick(e_GameStatus::isPlaying, InGameManager::e_BrickStatus::Update);
        EXPECT_EQ(m_controller->newBrickValue, c.value) << "step " << c.step;
    }
}

}  // namespace
