// Shooting through the real input path: pads, the flight and its timing, the landing cell, the
// board's step after a shot without a merge, refused and cancelled shots, and the gates that keep
// touches off the board.
#include <array>
#include <cmath>

#include "ControllerFixture.h"
#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PreferenceStore.h"
#include "ingame_ui/InGameUIManager.h"

namespace {

bool PadOn(engine::Transform* pad) {
    return pad->GetGameObject().GetComponent<engine::BoxCollider2D>()->IsEnabled();
}

// Falls back to the default height when nothing has been saved, so reading the default does not
// prove that a save took place.
float StoredBoardY(const engine::PreferenceStore& store) {
    return store.GetFloat(CDefine::LAST_BRICK_POS_KEY, CDefine::BRICK_POSITION_DEFAULT);
}

TEST_F(ControllerTest, AShotIntoAnEmptyColumnFliesItsDistanceAndLandsInRowSix) {
    StoreGame({}, {4, 8, 16, 32, 64});
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    // This stays bound to the brick being shot. By the end of the test m_controller->newBrick is
    // already the next brick, the 8, while the checks on the landed one still go through this
    // reference.
    engine::Transform& brick = m_controller->newBrick->GetTransform();
    const float distance = m_board->GetChild(31).WorldPosition().y - brick.WorldPosition().y;
    // Despite its name, f_brickFirstMoveSpeed is used as seconds per unit of distance, so a longer
    // way takes proportionally longer.
    const float flight = distance * CDefine::f_brickFirstMoveSpeed;

    Press(PadPosition(1));
    Frame();
    // Pressing a pad already moves the waiting brick over that column; the shot itself waits for
    // the release.
    EXPECT_NEAR(brick.WorldPosition().x, PadPosition(1).x, 1e-4f);
    Release(PadPosition(1));
    Frame();  // the release frame starts the flight
    EXPECT_EQ(InGameData::GetBoolBrickValue(), 1);
    EXPECT_FALSE(PadOn(m_pads[1]));
    // Stops two frames before the expected landing, and the next run ends one frame after it. The
    // landing is thus bracketed within three frames without depending on the exact one.
    Run(flight - 2 * kFrame);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(31), 0) << "still flying";
    Run(3 * kFrame);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(31), 4) << "landed";
    EXPECT_EQ(InGameData::GetBrickObjectAtIndex(31), &brick.GetGameObject());
    EXPECT_EQ(InGameData::GetBrickShootCount(), 1);
    EXPECT_EQ(CPrefs::ReturnIndexValue(31), 4) << "saved as it lands, before the bounce";

    // The bounce (0.075 s down, 0.075 s back, 0.012 s) ends in the scan: no merge, so the brick
    // rests (saved) and the board steps towards the launcher over 0.1 s.
    Run(0.13f);
    EXPECT_NEAR(BoardY(), -3.04f, 1e-4f) << "no step before the scan";
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(CPrefs::ReturnIndexValue(31), 4);
    // The waiting brick can be ready before the board has finished its 0.1 s step, so the height
    // is checked after a little more time.
    Run(0.12f);
    EXPECT_NEAR(BoardY(), -3.04f - 0.28f, 1e-4f);
    EXPECT_NEAR(StoredBoardY(m_store), -3.32f, 1e-4f);
    // The landed brick must have moved down together with its cell.
    EXPECT_NEAR(brick.WorldPosition().y, m_board->GetChild(31).WorldPosition().y, 1e-4f);
    EXPECT_EQ(m_controller->newBrickValue, 8);
    for (engine::Transform* pad : m_pads)
        EXPECT_TRUE(PadOn(pad));
}

// Columns 0, 2 and 4 leave a gap between the bricks, so none of them has a neighbour to merge
// with. The height is then checked in three places that must agree at -3.04 - 0.84 = -3.88: the
// transform, the store and the controller.
TEST_F(ControllerTest, ThreeShotsWithoutAMergeLowerTheBoardThreeSteps) {
    StoreGame({}, {2, 4, 8, 16, 32});
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    for (int column : {0, 2, 4}) {
        Shoot(column);
        ASSERT_TRUE(RunUntilReady());
    }
    std::array<int, 35> expected{};
    expected[30] = 2;
    expected[32] = 4;
    expected[34] = 8;
    EXPECT_EQ(Cells(), expected);
    EXPECT_EQ(SavedCells(), expected);
    Run(0.12f);
    EXPECT_NEAR(BoardY(), -3.04f - 3 * 0.28f, 1e-4f);
    EXPECT_NEAR(StoredBoardY(m_store), -3.88f, 1e-4f);
    EXPECT_NEAR(m_controller->f_brickPositionY, -3.88f, 1e-4f);
}

TEST_F(ControllerTest, AMergingShotDoesNotStepTheBoardAndNoBrickLoadsWhileItRuns) {
    std::array<int, 35> cells{};
    cells[31] = 4;
    StoreGame(cells, {4, 8, 16, 32, 64});
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    Shoot(1);
    bool loadedDuringMoves = false;
    // Ends as soon as the board is idle with a brick loaded, or after 240 frames, which is 4 s.
    for (int i = 0; i < 240 && !(InGameData::GetBrickCanMove() && m_controller->b_loadedNewBrick);
         ++i) {
        Frame();
        // The value 8 identifies the next brick of the queue, since the one just shot was a 4.
        // Seeing it loaded while moves are still running would mean that it came too early.
        if (!InGameData::GetBrickCanMove() && m_controller->b_loadedNewBrick &&
            m_controller->newBrickValue == 8) {
            loadedDuringMoves = true;
        }
    }
    EXPECT_FALSE(loadedDuringMoves);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(31), 8);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(26), 0);
    // A lower bound and not an equality, so the board may end higher than it started but not
    // lower.
    EXPECT_GE(BoardY(), CDefine::BRICK_POSITION_DEFAULT - 1e-4f) << "a merge never steps down";
}

TEST_F(ControllerTest, AFullColumnRefusesTheShotAndThePlayerCanAimElsewhere) {
    std::array<int, 35> cells{};
    for (int row = 0; row < 7; ++row)
        cells[row * 5] = row % 2 == 0 ? 2 : 4;
    StoreGame(cells, {8, 16, 32, 64, 128});
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    engine::GameObject* waiting = m_controller->newBrick.Get();

    Shoot(0);
    Run(0.3f);
    EXPECT_EQ(Cells(), cells);
    EXPECT_EQ(InGameData::GetBoolBrickValue(), 0);
    EXPECT_TRUE(m_controller->b_loadedNewBrick);
    // The same object has to be waiting still, not merely another brick with the same value.
    EXPECT_EQ(m_controller->newBrick.Get(), waiting);
    for (engine::Transform* pad : m_pads)
        EXPECT_TRUE(PadOn(pad));

    // The refusal must not block the next shot. The 8 lands beside the 2 in cell 30, and as they
    // differ it keeps its value.
    Shoot(1);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(31), 8);
}

TEST_F(ControllerTest, AReleaseAwayFromThePadsDoesNotShoot) {
    StoreGame({}, {2, 4, 8, 16, 32});
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    engine::Transform& brick = m_controller->newBrick->GetTransform();
    Press(PadPosition(4));
    Frame();
    // A point away from the pads. Moving there before the release is what cancels the shot,
    // although the press began on pad 4.
    const engine::Vec3 empty{0.0f, 1.0f, 0.0f};
    Move(empty);
    Frame();
    Release(empty);
    Frame();
    Run(0.5f);
    EXPECT_EQ(Cells(), (std::array<int, 35>{}));
    EXPECT_TRUE(m_controller->b_loadedNewBrick);
    EXPECT_NEAR(brick.WorldPosition().x, PadPosition(4).x, 1e-4f) << "it stays where it was moved";
}

// The pad under the finger at the release decides the column, so the press on pad 1 leaves nothing
// behind in cell 31.
TEST_F(ControllerTest, AFingerSlidingFromPadToPadShootsIntoTheLastOne) {
    StoreGame({}, {2, 4, 8, 16, 32});
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    Press(PadPosition(1));
    Frame();
    Move(PadPosition(3));
    Frame();
    EXPECT_NEAR(m_controller->newBrick->GetTransform().WorldPosition().x, PadPosition(3).x, 1e-4f);
    Release(PadPosition(3));
    Frame();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(33), 2);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(31), 0);
}

TEST_F(ControllerTest, TouchesOnTheBoardWaitWhileADrawerIsOpenOrAnItemIsArmed) {
    StoreGame({}, {2, 4, 8, 16, 32});
    BuildScene();
    ASSERT_TRUE(RunUntilReady());

    // This counter and the item flags below are static, so the test puts each one back itself
    // before it goes on.
    InGameUIManager::i_drawerCounter = 1;
    Shoot(2);
    Run(0.5f);
    EXPECT_EQ(Cells(), (std::array<int, 35>{})) << "drawer open";
    InGameUIManager::i_drawerCounter = 0;

    // Only the flag is set, without the controller's use call, so the test covers the blocking of
    // shots and not the item itself.
    for (bool* armed :
         {&InGameUIManager::b_touchedHammerItemToUse, &InGameUIManager::b_touchedMagicItemToUse}) {
        *armed = true;
        Shoot(2);
        Run(0.5f);
        EXPECT_EQ(Cells(), (std::array<int, 35>{})) << "item armed";
        *armed = false;
    }

    // The same shot goes through once the gates are open again, which shows that the gates stopped
    // the earlier ones.
    Shoot(2);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(32), 2);
}

TEST_F(ControllerTest, TheBackKeyAsksWhetherToQuit) {
    BuildScene();
    Frame();
    // An injected key is handled in the following frame. The popup is recognised by its log line,
    // so changing that text breaks this test.
    m_engine->GetInput().InjectKey(engine::Key::Escape);
    Frame();
    EXPECT_TRUE(Logged("Popup - WantQuit"));
}

}  // namespace
