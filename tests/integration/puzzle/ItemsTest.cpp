// The three items as a player uses them: press the item's button, tap the brick (or the waiting
// brick for skip), watch the animation do its work.
#include "PuzzleFixture.h"
#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "engine/control/ObjectQuery.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

// Where a board brick stands now (world).
engine::Vec3 BrickAt(int cell) {
    // An empty cell gives the world origin, so a position from here means something only for a
    // cell that holds a brick.
    engine::GameObject* obj = InGameData::GetBrickObjectAtIndex(cell);
    return obj ? obj->GetTransform().WorldPosition() : engine::Vec3{};
}

// An empty cell reads as CanMove, which lets a test poll a cell on every frame without checking
// first that a brick is there.
e_BrickMoveStatus StatusAt(int cell) {
    engine::GameObject* obj = InGameData::GetBrickObjectAtIndex(cell);
    BrickManager* brick = obj ? obj->GetComponent<BrickManager>() : nullptr;
    return brick ? brick->e_myMovingStatus : e_BrickMoveStatus::CanMove;
}

class ItemTest : public PuzzleTest {
  protected:
    // The position is looked up at the moment of the tap, so it follows the brick wherever the
    // board's height has put it.
    void TapBrick(int cell) {
        const engine::Vec3 p = BrickAt(cell);
        TapWorld(p.x, p.y);
    }
};

// Where a renderer draws: its layer's rank, then its order in the layer.
std::pair<int, int> DrawRank(const engine::Renderer& r) {
    // Pairs compare by their first member and look at the second only on a tie, so a lower layer
    // loses to a higher one whatever the orders: (2, 50) is less than (3, 0).
    return {engine::SortingLayers::IndexOf(r.SortingLayerName()), r.SortingOrder()};
}

TEST_F(ItemTest, TheItemAnimationsPassUnderTheTopBarAndTheItemDrawerTexts) {
    SavedGame saved;
    saved.Cell(30, 2);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    // The texts an item's animation may cross: the score strip and the item drawer's guide.
    std::vector<std::pair<std::string, std::pair<int, int>>> texts;
    for (const char* path :
         {"ScorePlate/CurrentScore", "BestPlate/BestScore", "ItemUseDrawer/Guide"}) {
        const auto found = engine::control::FindMatching(path, true);
        ASSERT_FALSE(found.empty()) << path;
        // A text is ranked by the canvas around it, so that canvas is what the sprites are
        // compared with.
        const auto* canvas = found.front()->GetComponentInParent<engine::ui::Canvas>(true);
        ASSERT_NE(canvas, nullptr) << path;
        texts.emplace_back(path, DrawRank(*canvas));
    }
    // Every sprite of every item animation in the pool (wand, hammer, the four paws).
    int sprites = 0;
    for (engine::SpriteRenderer* sprite :
         engine::SceneManager::Current()->FindObjectsOfType<engine::SpriteRenderer>(true)) {
        bool ofItem = false;
        // The walk starts at the sprite's own object and climbs to the root, so a sprite nested at
        // any depth below an item's object counts. The rfind at position 0 is a prefix test, which
        // takes in every numbered paw.
        for (engine::Transform* t = &sprite->GetTransform(); t; t = t->Parent()) {
            const std::string& name = t->GetGameObject().GetName();
            if (name == "MagicItemDirection" || name == "HammerItemDirection" ||
                name.rfind("SkipItemDirection_", 0) == 0)
                ofItem = true;
        }
        if (!ofItem) continue;
        ++sprites;
        for (const auto& [path, rank] : texts) {
            // Strictly less: a sprite that shares a text's layer and order fails too.
            EXPECT_LT(DrawRank(*sprite), rank)
                << sprite->GetGameObject().Path() << " draws over " << path;
        }
    }
    // One sprite each for the wand, the hammer and the four paws makes six. Without this count,
    // renamed objects would leave nothing to compare and the test would still pass.
    EXPECT_GE(sprites, 6);
}

TEST_F(ItemTest, MagicDoublesA128Into256AndSpendsOneItem) {
    SavedGame saved;
    // Cells are numbered row * 5 + column, so 30 and 31 are the first two columns of row 6. The 2
    // beside the target shows that only the tapped brick changes.
    saved.Cell(30, 2).Cell(31, 128).Int("MAGIC_ITEM_KEY", 2);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    ASSERT_TRUE(game->Tap("MagicItemButton"));
    TapBrick(31);
    game->Advance(1.5);
    ASSERT_TRUE(game->WaitUntilAtRest()) << BoardState().dump();
    EXPECT_EQ(Cells()[31], 256);
    EXPECT_EQ(Cells()[30], 2);
    EXPECT_EQ(IntPref("MAGIC_ITEM_KEY"), 1);
    EXPECT_EQ(IntPref("TOTAL_USED_MAGIC_ITEM"), 1);
    // The stored board must agree with the live one, or a reopened game would bring back the 128.
    EXPECT_EQ(TextPref("MKV31"), "256");
}

TEST_F(ItemTest, MagicBrickMergesWithItsNewEqualNeighbour) {
    SavedGame saved;
    // The 4 becomes 8 beside an 8, and the two merge into 16 in cell 31, where the magic was used,
    // leaving cell 30 empty.
    saved.Cell(30, 8).Cell(31, 4).Int("MAGIC_ITEM_KEY", 1);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    ASSERT_TRUE(game->Tap("MagicItemButton"));
    TapBrick(31);
    game->Advance(2.5);
    ASSERT_TRUE(game->WaitUntilAtRest()) << BoardState().dump();
    Board expected{};
    expected[31] = 16;
    EXPECT_EQ(Cells(), expected) << Rows(Cells());
}

TEST_F(ItemTest, MagicCannotPickABrickOf256OrMore) {
    SavedGame saved;
    saved.Cell(30, 2).Cell(31, 256).Int("MAGIC_ITEM_KEY", 1);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    ASSERT_TRUE(game->Tap("MagicItemButton"));
    TapBrick(31);  // greyed and not tappable
    game->Advance(1.5);
    EXPECT_EQ(Cells()[31], 256);
    EXPECT_EQ(IntPref("MAGIC_ITEM_KEY"), 1);
    // Pressing the button again puts the magic away; nothing was spent.
    ASSERT_TRUE(game->Tap("MagicItemButton"));
    game->Frames(2);
    EXPECT_EQ(IntPref("MAGIC_ITEM_KEY"), 1);
    // A shot that lands shows that the board no longer waits for a target.
    ShootAndSettle(3);
}

TEST_F(ItemTest, MagicWithoutATargetShowsTheGuideAndSpendsNothing) {
    SavedGame saved;
    // Both bricks are at or above 256, so the magic has nothing it may double.
    saved.Cell(30, 512).Cell(31, 256).Int("MAGIC_ITEM_KEY", 1);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    game->Tap("MagicItemButton");
    game->Frames(5);
    engine::GameObject* guide = engine::GameObject::Find("InGameCanvas/ItemGuideText");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GetComponent<engine::ui::Text>()->GetText(),
              "There are no Bricks to upgrade.");
    EXPECT_EQ(IntPref("MAGIC_ITEM_KEY"), 1);
    // Nothing waits for a target: the next shot is taken.
    ShootAndSettle(3);
}

TEST_F(ItemTest, SecondTapDuringTheMagicDoesNothing) {
    // Cells 30 and 32 do not touch, so the 4 made from the 2 cannot merge with the other 4. Two
    // items are in stock so that a second magic would show: cell 32 would hold 8 and no item would
    // be left.
    SavedGame saved;
    saved.Cell(30, 2).Cell(32, 4).Int("MAGIC_ITEM_KEY", 2);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    ASSERT_TRUE(game->Tap("MagicItemButton"));
    TapBrick(30);
    TapBrick(32);
    game->Advance(1.5);
    ASSERT_TRUE(game->WaitUntilAtRest());
    EXPECT_EQ(Cells()[30], 4);
    EXPECT_EQ(Cells()[32], 4);
    EXPECT_EQ(IntPref("MAGIC_ITEM_KEY"), 1);
}

TEST_F(ItemTest, HammerDestroysABrickAndTheOnesAboveFallAfterAMoment) {
    // Column 1 holds rows 6, 5 and 4; the hammer takes the row-5 brick.
    SavedGame saved;
    saved.Cell(31, 2).Cell(26, 4).Cell(21, 8).Int("HAMMER_ITEM_KEY", 1);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    ASSERT_TRUE(game->Tap("HammerItemButton"));
    TapBrick(26);
    int hitAt = -1;
    int fallAt = -1;
    // One frame at a time, to catch the frame in which cell 26 empties and the later one in which
    // the brick above it is told to fall. The limit of 180 frames is three seconds at 60 a second.
    for (int frame = 0; frame < 180 && fallAt < 0; ++frame) {
        game->Frames(1);
        if (hitAt < 0 && Cells()[26] == 0) hitAt = frame;
        if (hitAt >= 0 && StatusAt(21) == e_BrickMoveStatus::WillMoveDown) fallAt = frame;
    }
    ASSERT_GE(hitAt, 0);
    ASSERT_GE(fallAt, 0);
    // The pause is 0.3 s, or 18 frames, with one and a half frames of tolerance: 17 to 19 pass.
    EXPECT_NEAR((fallAt - hitAt) / 60.0, 0.3, 1.5 / 60.0);
    game->Advance(1.0);
    ASSERT_TRUE(game->WaitUntilAtRest());
    // The 8 has dropped from cell 21 into the gap at 26 and rests against the 2, which it cannot
    // merge with.
    Board expected{};
    expected[31] = 2;
    expected[26] = 8;
    EXPECT_EQ(Cells(), expected) << Rows(Cells());
    EXPECT_EQ(IntPref("HAMMER_ITEM_KEY"), 0);
    EXPECT_EQ(TextPref("MKV21"), "0");
}

TEST_F(ItemTest, SkipThrowsTheWaitingBrickAwayAndTheQueueMovesOn) {
    SavedGame saved;
    saved.Cell(30, 64).Int("SKIP_ITEM_KEY", 1);
    // The first value waits at the launcher, the next three are the previews and the last is still
    // out of sight. After the skip each moves up one place: 4 waits, and 8, 16 and 32 are shown.
    saved.queue = {2, 4, 8, 16, 32};
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    ASSERT_EQ(BoardState()["waiting"], 2);
    ASSERT_TRUE(game->Tap("SkipItemButton"));
    TapWorld(0.0f, -3.44f);  // the waiting brick at the launcher
    game->Advance(1.5);
    ASSERT_TRUE(game->WaitUntilAtRest()) << BoardState().dump();
    Json board = BoardState();
    EXPECT_EQ(board["waiting"], 4);
    EXPECT_EQ(board["previews"][0], 8);
    EXPECT_EQ(board["previews"][1], 16);
    EXPECT_EQ(board["previews"][2], 32);
    EXPECT_EQ(IntPref("SKIP_ITEM_KEY"), 0);
    EXPECT_EQ(IntPref("TOTAL_USED_SKIP_ITEM"), 1);
    EXPECT_EQ(Cells()[30], 64);
    // The brick that came next is the one shot.
    ShootAndSettle(4);
    // Column 4 was empty, so the shot travels to row 6: 6 * 5 + 4 is cell 34.
    EXPECT_EQ(Cells()[34], 4);
}

}  // namespace
