#include <algorithm>

#include "HudFixture.h"

namespace hud_test {
namespace {

using Kind = e_ItemType;

class ItemsTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        for (Kind kind : {Kind::Skip, Kind::Magic, Kind::Hammer}) {
            StatisticsData::AddItem(kind, e_ItemGainType::free, 3);
        }
    }
    // A board whose only brick is in cell 32, after the loop has seen it.
    void LoadBoardWith(int value) {
        LoadPuzzle();
        PutBrickObject(32, value);
        Frames(1);
        ASSERT_TRUE(Hud()->buttonInteractable);
    }
    static bool& Flag(Kind kind) {
        if (kind == Kind::Skip) return InGameUIManager::b_touchedSkipItemToUse;
        if (kind == Kind::Magic) return InGameUIManager::b_touchedMagicItemToUse;
        return InGameUIManager::b_touchedHammerItemToUse;
    }
    void Press(Kind kind) {
        if (kind == Kind::Skip) Hud()->UseSkipItem();
        if (kind == Kind::Magic) Hud()->UseMagicItem();
        if (kind == Kind::Hammer) Hud()->UseHammerItem();
    }
    ui::Image& OverlayImage() { return *Hud()->popupOverlayView->GetComponent<ui::Image>(); }
    // The names of the item bar's children, back to front.
    std::vector<std::string> BarOrder() const {
        std::vector<std::string> names;
        engine::Transform& bar = *Hud()->itemDrawerOverlay->Parent();
        for (int i = 0; i < bar.ChildCount(); ++i)
            names.push_back(bar.GetChild(i).GetGameObject().GetName());
        return names;
    }
};

// Arming, for each kind: the flag is set, the drawer opens, the overlay lets touches through, the
// pressed button sits above the overlay and is the only one left on.
class ArmingTest : public ItemsTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(ArmingTest, PressArmsTheItemAndASecondPressPutsItBack) {
    const Kind kind = GetParam();
    LoadBoardWith(8);
    const std::vector<std::string> before = BarOrder();
    Press(kind);

    EXPECT_TRUE(Flag(kind));
    EXPECT_TRUE(Hud()->itemUseDrawer->IsOpen());
    EXPECT_TRUE(Hud()->popupOverlayView->IsVisible());
    EXPECT_FALSE(OverlayImage().RaycastTarget());
    // In use: that button over the overlay, the other two under it, what was first (the
    // backdrop) still behind them all.
    const std::vector<std::string> open = BarOrder();
    ASSERT_EQ(open.size(), before.size());
    ASSERT_GE(open.size(), 5u);
    EXPECT_EQ(open.front(), before.front());
    EXPECT_EQ(open[open.size() - 1], Item(kind).GetGameObject().GetName());
    EXPECT_EQ(open[open.size() - 2], "ItemDrawerOverlay");
    for (Kind other : {Kind::Skip, Kind::Magic, Kind::Hammer}) {
        if (other == kind) continue;
        const auto at = std::find(open.begin(), open.end(), Item(other).GetGameObject().GetName());
        EXPECT_LT(at - open.begin(), static_cast<long>(open.size() - 2)) << "under the overlay";
    }
    for (Kind other : {Kind::Skip, Kind::Magic, Kind::Hammer}) {
        EXPECT_EQ(Item(other).Interactable(), other == kind);
    }
    for (const auto& button : Hud()->InGameButtons)
        EXPECT_FALSE(button->Interactable());
    // Nothing is spent by arming: the item goes at its animation's start.
    EXPECT_EQ(StatisticsData::GetItemCount(kind), 3);
    EXPECT_FALSE(pulses.empty());

    Frames(2);
    Press(kind);
    EXPECT_FALSE(Flag(kind));
    EXPECT_FALSE(Hud()->itemUseDrawer->IsOpen());
    EXPECT_FALSE(Hud()->popupOverlayView->IsVisible());
    EXPECT_TRUE(OverlayImage().RaycastTarget());
    EXPECT_EQ(BarOrder(), before);
    for (Kind other : {Kind::Skip, Kind::Magic, Kind::Hammer}) {
        EXPECT_TRUE(Item(other).Interactable());
    }
    for (const auto& button : Hud()->InGameButtons)
        EXPECT_TRUE(button->Interactable());
}

INSTANTIATE_TEST_SUITE_P(EachItem, ArmingTest,
                         ::testing::Values(Kind::Skip, Kind::Magic, Kind::Hammer));

TEST_F(ItemsTest, MagicArmsOnlyTheBricksBelow256AndTheHammerEveryOne) {
    LoadBoardWith(8);
    PutBrickObject(31, 256);
    Press(Kind::Magic);
    ASSERT_TRUE(Flag(Kind::Magic));
    EXPECT_TRUE(ColliderOn(32));
    EXPECT_FALSE(ColliderOn(31));
    Press(Kind::Magic);
    EXPECT_FALSE(ColliderOn(32));

    Press(Kind::Hammer);
    ASSERT_TRUE(Flag(Kind::Hammer));
    EXPECT_TRUE(ColliderOn(32));
    EXPECT_TRUE(ColliderOn(31));
}

TEST_F(ItemsTest, MissingItemOpensThePurchasePopupInstead) {
    LoadBoardWith(8);
    StatisticsData::ResetItemCount(Kind::Hammer);
    Press(Kind::Hammer);
    EXPECT_FALSE(Flag(Kind::Hammer));
    EXPECT_FALSE(Hud()->itemUseDrawer->IsOpen());
    EXPECT_EQ(ui::PopupManager::Queue(), (std::vector<std::string>{"Popup - ItemPurchase"}));
}

struct NoTargetCase {
    Kind kind;
    int value;  // the only brick on the board; 0 for an empty board
    const char* hint;
};

class NoTargetTest : public ItemsTest, public ::testing::WithParamInterface<NoTargetCase> {};

TEST_P(NoTargetTest, ItemWithoutTargetShowsTheHintAndConsumesNothing) {
    const NoTargetCase c = GetParam();
    LoadPuzzle();
    if (c.value > 0) PutBrick(32, c.value);
    // The hammer's case needs a pressable button on an empty board, as after a continue.
    Hud()->TurnOnAllButtons();
    Press(c.kind);
    EXPECT_FALSE(Flag(c.kind));
    EXPECT_FALSE(Hud()->itemUseDrawer->IsOpen());
    EXPECT_EQ(StatisticsData::GetItemCount(c.kind), 3);

    ui::Text& hint = *Hud()->itemGuideText;
    EXPECT_EQ(hint.GetText(), c.hint);
    EXPECT_FLOAT_EQ(hint.GetColor().a, 0.0f);
    // In front, fading in, held, fading out: on unscaled time, so a stopped game clock shows it.
    engine::Time::SetTimeScale(0.0f);
    engine::Transform& parent = *hint.GetTransform().Parent();
    EXPECT_EQ(&parent.GetChild(parent.ChildCount() - 1), &hint.GetTransform());
    Seconds(0.6f);
    EXPECT_NEAR(hint.GetColor().a, 1.0f, 1e-3f);
    Seconds(0.4f);
    EXPECT_NEAR(hint.GetColor().a, 1.0f, 1e-3f);
    Seconds(0.3f);
    EXPECT_GT(hint.GetColor().a, 0.05f);
    EXPECT_LT(hint.GetColor().a, 0.95f);
    Seconds(0.3f);
    EXPECT_NEAR(hint.GetColor().a, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    MagicAndHammer, NoTargetTest,
    ::testing::Values(NoTargetCase{Kind::Magic, 256, "There are no Bricks to upgrade."},
                      NoTargetCase{Kind::Magic, 4096, "There are no Bricks to upgrade."},
                      NoTargetCase{Kind::Hammer, 0, "There are no Bricks to destroy."}));

TEST_F(ItemsTest, TutorialKeepsTheSelectedItemAndStepsOnAtItsButton) {
    LoadBoardWith(8);
    StatisticsData::SetTutorialProgressCount(14);
    Hud()->TurnOnAllButtons();
    Press(Kind::Skip);
    EXPECT_TRUE(Flag(Kind::Skip));
    EXPECT_EQ(StatisticsData::GetTutorialProgressCount(), 15);

    // A second press during the tutorial does not put the item back.
    Press(Kind::Skip);
    EXPECT_TRUE(Flag(Kind::Skip));
    EXPECT_TRUE(Hud()->itemUseDrawer->IsOpen());
}

TEST_F(ItemsTest, RefusedPressDoesNotAdvanceTheTutorial) {
    LoadBoardWith(8);
    StatisticsData::SetTutorialProgressCount(17);
    Hud()->TurnOffAllButtons();
    Press(Kind::Magic);
    EXPECT_EQ(StatisticsData::GetTutorialProgressCount(), 17);
    EXPECT_FALSE(Flag(Kind::Magic));
}

TEST_F(ItemsTest, ArmedItemWithNothingTappableIsPutBack) {
    LoadPuzzle();
    PutBrick(32, 8);
    Frames(1);
    // The board model says a brick is there but no brick object carries a collider: the hammer
    // would wait for a target that can never be tapped.
    Press(Kind::Hammer);
    EXPECT_FALSE(Flag(Kind::Hammer));
    EXPECT_FALSE(Hud()->itemUseDrawer->IsOpen());
    EXPECT_TRUE(Item(Kind::Skip).Interactable());
}

TEST_F(ItemsTest, EndOfAnItemClearsOnlyItsFlag) {
    InGameUIManager::b_touchedSkipItemToUse = true;
    InGameUIManager::b_touchedMagicItemToUse = true;
    LoadPuzzle();
    // The HUD starts with no item selected.
    EXPECT_FALSE(Hud()->GetSkipItemUseage());
    EXPECT_FALSE(Hud()->GetMagicItemUseage());
    Hud()->StartToUseMagicItem();
    Hud()->StartToUseHammerItem();
    Hud()->EndOfUsingMagicItem();
    EXPECT_FALSE(Hud()->GetMagicItemUseage());
    EXPECT_TRUE(Hud()->GetHammerItemUseage());
}

}  // namespace
}  // namespace hud_test
