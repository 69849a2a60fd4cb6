// The three items on the board, armed as the HUD arms them and picked by a tap through the real
// input path: magic doubles a brick below 256, the hammer destroys one and its upper side falls
// 0.3 s after the hit, skip throws the waiting brick away and brings the next of the queue.
#include <array>

#include "ControllerFixture.h"
#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "ingame_ui/InGameUIManager.h"

namespace {

engine::GameObject* BrickAt(int i) {
    return InGameData::GetBrickObjectAtIndex(i);
}

// An empty cell gives false as well, so a false result proves a brick cannot be picked only while
// the cell is known to be occupied.
bool Tappable(int i) {
    engine::GameObject* brick = BrickAt(i);
    return brick && brick->GetComponent<engine::BoxCollider2D>()->IsEnabled();
}

// The cell must hold a brick, since nothing here checks for null. The tests read the red channel
// as the tint: 1.0 is untinted and anything below it is greyed out.
engine::Color ImageColor(int i) {
    return BrickAt(i)->GetComponent<BrickManager>()->brickSpriteImage->GetColor();
}

// Each arm helper sets the HUD's static flag first and then calls the controller, the same two
// steps the skip test does by hand. The flags belong to the class and not to a HUD instance, so a
// test that arms an item also looks at whether using it cleared the flag again.
class ItemsTest : public ControllerTest {
  protected:
    void ArmMagic() {
        InGameUIManager::b_touchedMagicItemToUse = true;
        m_controller->UseMagicItemInGame();
    }
    void ArmHammer() {
        InGameUIManager::b_touchedHammerItemToUse = true;
        m_controller->UseHammerItemInGame();
    }
    // The position is read at the moment of the call, so the tap still hits after the board has
    // moved. The cell must hold a brick, and two frames pass before this returns.
    void TapCell(int i) { Tap(BrickAt(i)->GetTransform().WorldPosition()); }
};

// Cells are numbered row * 5 + column, so 31 and 33 are columns 1 and 3 of row 6. The empty cell
// 32 between them matters: once the 128 has become 256 the board holds two equal bricks, and as
// neighbours they would merge and spoil the final checks.
TEST_F(ItemsTest, MagicDoublesA128AndCannotPickA256) {
    std::array<int, 35> cells{};
    cells[31] = 128;
    cells[33] = 256;
    StoreGame(cells, {2, 4, 8, 16, 32});
    // Two items are in stock so that one use leaves 1; if the second tap on cell 31 spent another,
    // the count would show 0.
    StatisticsData::AddItem(e_ItemType::Magic, e_ItemGainType::free, 2);
    BuildScene();
    ASSERT_TRUE(RunUntilReady());

    ArmMagic();
    EXPECT_TRUE(Tappable(31));
    EXPECT_FALSE(Tappable(33));
    EXPECT_LT(ImageColor(33).r, 1.0f) << "a brick magic cannot pick is grey";
    EXPECT_EQ(ImageColor(31).r, 1.0f);

    // The refused tap must leave the item armed as well as unspent, because cell 31 is tapped next
    // without arming again.
    TapCell(33);
    Run(1.5f);
    EXPECT_FALSE(m_controller->ItemInUse(e_ItemType::Magic));
    EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Magic), 2) << "nothing spent on a 256";

    TapCell(31);
    EXPECT_TRUE(m_controller->ItemInUse(e_ItemType::Magic));
    TapCell(31);  // a second tap while the animation runs does nothing more
    Run(2.0f);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(31), 256);
    EXPECT_EQ(CPrefs::ReturnIndexValue(31), 256);
    EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Magic), 1);
    EXPECT_EQ(StatisticsData::GetTotalUsedMagicItem(), 1);
    EXPECT_FALSE(m_controller->ItemInUse(e_ItemType::Magic));
    EXPECT_FALSE(InGameUIManager::b_touchedMagicItemToUse);
    // Finishing the item has to undo what arming did to both bricks, the picked one and the
    // refused one: collider off, tint back to full, sorting layer back to "Brick".
    for (int i : {31, 33}) {
        EXPECT_FALSE(Tappable(i)) << i;
        EXPECT_EQ(ImageColor(i).r, 1.0f) << i;
        EXPECT_EQ(BrickAt(i)->GetComponent<BrickManager>()->brickSpriteImage->SortingLayerName(),
                  "Brick");
    }
}

TEST_F(ItemsTest, MagicOnAFourBesideAnEightMergesThemIntoSixteen) {
    std::array<int, 35> cells{};
    cells[31] = 4;
    cells[32] = 8;
    StoreGame(cells, {2, 4, 8, 16, 32});
    StatisticsData::AddItem(e_ItemType::Magic, e_ItemGainType::free, 1);
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    ArmMagic();
    TapCell(31);
    // Steps frame by frame until the doubling shows in the board data, which pins the hit to
    // within one frame. It relies on the tap having been accepted, as the value changes in no
    // other way here.
    while (InGameData::GetBrickValueAtIndex(31) == 4)
        Frame();
    const double hit = engine::Time::TimeSinceStart();
    // The doubled brick rests for 0.4 s, then scans and merges with its equal neighbour.
    Run(0.35f);
    // True means that no move is running. At 0.35 s the 0.4 s rest still has about three frames to
    // go.
    EXPECT_TRUE(InGameData::GetBrickCanMove())
        << "no merge yet at " << engine::Time::TimeSinceStart() - hit;
    // This brings the time to 0.35 + 0.1 = 0.45 s after the hit, just past the rest, so the merge
    // has begun but not ended.
    Run(0.1f);
    EXPECT_FALSE(InGameData::GetBrickCanMove()) << "the merge runs";
    Run(2.0f);
    ASSERT_TRUE(RunUntilReady());
    std::array<int, 35> expected{};
    expected[31] = 16;
    EXPECT_EQ(Cells(), expected);
    EXPECT_EQ(SavedCells(), expected);
}

// Cells 21, 26 and 31 are rows 4, 5 and 6 of column 1. Their values all differ, so when the 4 is
// gone and the 8 comes to lie next to the 2 nothing merges, and the end result shows the fall
// alone.
TEST_F(ItemsTest, TheHammerDestroysABrickAndItsUpperSideFallsAfterThreeTenths) {
    std::array<int, 35> cells{};
    cells[31] = 2;
    cells[26] = 4;
    cells[21] = 8;
    StoreGame(cells, {16, 32, 64, 128, 256});
    StatisticsData::AddItem(e_ItemType::Hammer, e_ItemGainType::free, 1);
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    ArmHammer();
    for (int i : {21, 26, 31})
        EXPECT_TRUE(Tappable(i));
    // Kept from before the hit, so that the end of the test can tell the same object moving into
    // cell 26 from a new brick being made there.
    engine::GameObject* upper = BrickAt(21);

    TapCell(26);
    while (InGameData::GetBrickValueAtIndex(26) != 0)
        Frame();
    const double hit = engine::Time::TimeSinceStart();
    // The saved cell is already empty in the frame of the hit, well before the brick above starts
    // to move.
    EXPECT_EQ(CPrefs::ReturnIndexValue(26), 0);
    while (upper->GetComponent<BrickManager>()->e_myMovingStatus == e_BrickMoveStatus::CanMove) {
        Frame();
        ASSERT_LT(engine::Time::TimeSinceStart() - hit, 1.0) << "the upper brick never fell";
    }
    // Both the hit and the start of the fall are noticed at frame steps, so the tolerance is 2.5
    // frames, about 0.042 s.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - hit, 0.3, 2.5 * kFrame);

    Run(2.0f);
    ASSERT_TRUE(RunUntilReady());
    std::array<int, 35> expected{};
    expected[31] = 2;
    expected[26] = 8;
    EXPECT_EQ(Cells(), expected);
    EXPECT_EQ(SavedCells(), expected);
    EXPECT_EQ(BrickAt(26), upper);
    EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Hammer), 0);
    EXPECT_FALSE(InGameUIManager::b_touchedHammerItemToUse);
    for (int i : {26, 31})
        EXPECT_FALSE(Tappable(i));
}

// Queue slot 0 is the waiting brick and slots 1 to 4 are the previews. Skipping the 8 turns {8, 2,
// 4, 16, 32} into {2, 4, 16, 32, new}, so the 2 waits and the previews show 4, 16, 32 and the new
// draw.
TEST_F(ItemsTest, SkipBringsTheFirstPreviewAndShiftsTheQueue) {
    StoreGame({}, {8, 2, 4, 16, 32});
    StatisticsData::AddItem(e_ItemType::Skip, e_ItemGainType::free, 1);
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    const engine::Vec3 launcher = m_controller->newBrick->GetTransform().WorldPosition();

    InGameUIManager::b_touchedSkipItemToUse = true;
    m_controller->UseSkipItemInGame();
    // With the pads' colliders off, the tap at the launcher cannot be taken as a shot.
    for (engine::Transform* pad : m_pads) {
        EXPECT_FALSE(pad->GetGameObject().GetComponent<engine::BoxCollider2D>()->IsEnabled());
    }
    Tap(launcher);
    EXPECT_TRUE(m_controller->ItemInUse(e_ItemType::Skip));
    Run(1.5f);
    ASSERT_TRUE(RunUntilReady());

    EXPECT_EQ(m_controller->newBrickValue, 2);
    EXPECT_EQ(WaitingShown(), 2);
    const std::array<int, 5> queue = StoredQueue();
    EXPECT_EQ(queue[0], 2);
    EXPECT_EQ(queue[1], 4);
    EXPECT_EQ(queue[2], 16);
    EXPECT_EQ(queue[3], 32);
    // The last slot is a random draw, so the test can ask no more than that it is a real brick, 2
    // or higher.
    EXPECT_GT(queue[4], 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PreviewShown(i), queue[i + 1]);
    EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Skip), 0);
    EXPECT_EQ(Cells(), (std::array<int, 35>{})) << "the skipped brick never reached the board";
    EXPECT_FALSE(InGameUIManager::b_touchedSkipItemToUse);

    // The brick that skip brought in must also be playable: it lands in cell 30, row 6 of column
    // 0, with its value of 2.
    Shoot(0);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(30), 2);
}

}  // namespace
