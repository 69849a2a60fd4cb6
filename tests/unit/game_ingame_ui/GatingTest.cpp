/*
 * Checks when the HUD lets the player press its buttons, and how open drawers and queued popups
 * are counted. Tests start from LoadPuzzle, which leaves an empty board with a brick waiting, then
 * change the board model, a static flag or a popup and step the engine so the HUD's per-frame loop
 * can react. The item buttons follow that loop, while the other HUD buttons change only through
 * explicit calls. The touch flags and the drawer counter are statics shared by all tests, so the
 * fixture resets them around each one.
 */
#include "HudFixture.h"

namespace hud_test {
namespace {

using Kind = e_ItemType;

// Compares each channel, alpha included, within 1e-5, so float rounding in a tint does not fail a
// test.
bool SameColour(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f &&
           std::abs(a.b - b.b) < 1e-5f && std::abs(a.a - b.a) < 1e-5f;
}

TEST_F(HudTest, EmptyBoardGreysItemButtonsAndTheFirstBrickBringsThemBack) {
    LoadPuzzle();
    for (Kind kind : {Kind::Skip, Kind::Magic, Kind::Hammer}) {
        EXPECT_FALSE(Item(kind).Interactable());
        EXPECT_TRUE(
            SameColour(Item(kind).Colors().disabledColor, InGameUIManager::kItemDisabledTint));
    }
    // The other HUD buttons are not the loop's business.
    for (const auto& button : Hud()->InGameButtons)
        EXPECT_TRUE(button->Interactable());

    // PutBrick writes only the board model, so a frame must pass before the loop sees that the
    // board is no longer empty.
    PutBrick(32, 4);
    Frames(1);
    EXPECT_TRUE(Hud()->buttonInteractable);
    for (Kind kind : {Kind::Skip, Kind::Magic, Kind::Hammer})
        EXPECT_TRUE(Item(kind).Interactable());
}

TEST_F(HudTest, PendingMoveMakesTheHudRefusePresses) {
    LoadPuzzle();
    PutBrick(32, 4);
    // With two Skip items in stock, the refusal below can only come from the pending move.
    StatisticsData::AddItem(Kind::Skip, e_ItemGainType::free, 2);
    Frames(1);
    ASSERT_TRUE(Hud()->buttonInteractable);

    InGameData::AddMovingBrick();
    Frames(1);
    EXPECT_FALSE(Hud()->buttonInteractable);
    // Calling the handler directly bypasses the button, which shows that the HUD itself refuses
    // the press.
    Hud()->UseSkipItem();
    EXPECT_FALSE(InGameUIManager::b_touchedSkipItemToUse);
    EXPECT_FALSE(Hud()->itemUseDrawer->IsOpen());

    InGameData::RemoveMovingBrick();
    Frames(1);
    EXPECT_TRUE(Hud()->buttonInteractable);
    Hud()->UseSkipItem();
    EXPECT_TRUE(InGameUIManager::b_touchedSkipItemToUse);
}

TEST_F(HudTest, NoWaitingBrickCountsAsMoving) {
    LoadPuzzle();
    PutBrick(32, 4);
    Frames(1);
    ASSERT_TRUE(Hud()->buttonInteractable);
    // The HUD is updated on its own because a full engine step would also run the controller,
    // which could load a brick and set this flag again.
    Controller()->b_loadedNewBrick = false;
    // Without a waiting brick the controller keeps trying to load one; the HUD stays shut.
    Hud()->Update();
    EXPECT_FALSE(Hud()->buttonInteractable);
}

TEST_F(HudTest, TurnOffAllButtonsButOneLeavesOnlyThatItem) {
    LoadPuzzle();
    PutBrick(32, 4);
    Frames(1);
    Hud()->TurnOffAllButtons(Kind::Magic);
    EXPECT_TRUE(Hud()->buttonInteractable);
    EXPECT_FALSE(Item(Kind::Skip).Interactable());
    EXPECT_TRUE(Item(Kind::Magic).Interactable());
    EXPECT_FALSE(Item(Kind::Hammer).Interactable());
    for (const auto& button : Hud()->InGameButtons)
        EXPECT_FALSE(button->Interactable());

    // The loop never switches the other HUD buttons back on; only TurnOnAllButtons does.
    Frames(3);
    for (const auto& button : Hud()->InGameButtons)
        EXPECT_FALSE(button->Interactable());
    Hud()->TurnOnAllButtons();
    for (const auto& button : Hud()->InGameButtons)
        EXPECT_TRUE(button->Interactable());
    for (Kind kind : {Kind::Skip, Kind::Magic, Kind::Hammer}) {
        EXPECT_TRUE(Item(kind).Interactable());
        EXPECT_TRUE(
            SameColour(Item(kind).Colors().disabledColor, InGameUIManager::kItemEnabledTint));
    }
}

TEST_F(HudTest, LoopStandsStillWhileAnItemWaitsOrTheTutorialPlays) {
    LoadPuzzle();
    Hud()->TurnOffAllButtons();
    // An armed item: the empty board would grey the buttons, but the loop leaves them alone.
    InGameUIManager::b_touchedHammerItemToUse = true;
    Hud()->TurnOnAButton(Kind::Hammer);
    Frames(2);
    EXPECT_TRUE(Item(Kind::Hammer).Interactable());
    InGameUIManager::b_touchedHammerItemToUse = false;

    // Progress 14 is mid-tutorial, whereas the fixture's 36 counts as finished. The brick would
    // re-enable the buttons if the loop were running.
    StatisticsData::SetTutorialProgressCount(14);
    PutBrick(32, 4);
    Hud()->TurnOffAllButtons();
    Frames(2);
    EXPECT_FALSE(Hud()->buttonInteractable);
    EXPECT_FALSE(Item(Kind::Skip).Interactable());
}

TEST_F(HudTest, OpenDrawersCountOnceAndNeverBelowZero) {
    LoadPuzzle();
    EXPECT_EQ(InGameUIManager::GetDrawerOnOffValue(), 0);
    Hud()->OpenMenuDrawer();
    EXPECT_EQ(InGameUIManager::i_drawerCounter, 1);
    // Turning around mid-slide and opening again is still one open drawer.
    Frames(2);
    // Two frames are about 0.03 s, so the drawer is still sliding when it turns around. The
    // counter goes 1, stays 1 on reopening, reaches 2 with the result drawer, and returns to 0
    // once both have closed.
    Hud()->menuDrawer->Close();
    Frames(2);
    Hud()->menuDrawer->Open();
    EXPECT_EQ(InGameUIManager::i_drawerCounter, 1);
    Hud()->gameResultDrawer->Open();
    EXPECT_EQ(InGameUIManager::i_drawerCounter, 2);
    Hud()->menuDrawer->Close();
    Hud()->gameResultDrawer->Close();
    Seconds(1.0f);
    EXPECT_EQ(InGameUIManager::i_drawerCounter, 0);

    // One close too many must leave the counter at 0, not -1.
    Hud()->DrawerClosed();
    EXPECT_EQ(InGameUIManager::i_drawerCounter, 0);
}

TEST_F(HudTest, DrawerCounterRestartsWithTheHud) {
    // Set after the fixture's own reset, so only loading the scene can bring the stale 3 back to
    // 0.
    InGameUIManager::i_drawerCounter = 3;
    LoadPuzzle();
    EXPECT_EQ(InGameUIManager::i_drawerCounter, 0);
}

TEST_F(HudTest, WaitingPopupIsCountedForTheBoard) {
    LoadPuzzle();
    EXPECT_EQ(InGamePopupManager::GetPopupCount(), 0);
    Hud()->ShowPopup("Popup - Get_Gift");
    Hud()->ShowPopup("Popup - ItemPurchase");
    // The count covers the popup on screen as well as the one waiting behind it.
    EXPECT_EQ(InGamePopupManager::GetPopupCount(), 2);
    // A popup shown at once is not the queue's.
    Hud()->ShowPopupWithoutQueue("Popup - InGameShop");
    EXPECT_EQ(InGamePopupManager::GetPopupCount(), 2);
    ui::PopupManager::HidePopup("Popup - Get_Gift");
    Seconds(0.5f);
    EXPECT_TRUE(Visible("Popup - ItemPurchase"));
    EXPECT_EQ(InGamePopupManager::GetPopupCount(), 1);
}

TEST_F(HudTest, VisiblePopupKeepsTheItemButtonsFromThePlayersFinger) {
    LoadPuzzle();
    PutBrick(32, 4);
    StatisticsData::AddItem(e_ItemType::Skip, e_ItemGainType::free, 1);
    Frames(1);
    Hud()->ShowPopup("Popup - Get_Gift");
    Seconds(0.5f);
    // The tap goes through pointer input rather than the handler, so the popup has a chance to
    // block it.
    TapOn(Item(Kind::Skip));
    EXPECT_FALSE(InGameUIManager::b_touchedSkipItemToUse);

    ui::PopupManager::HidePopup("Popup - Get_Gift");
    Seconds(0.5f);
    TapOn(Item(Kind::Skip));
    EXPECT_TRUE(InGameUIManager::b_touchedSkipItemToUse);
}

TEST_F(HudTest, PopupShownWithOverlayTakesTheOverlayAwayWhenGone) {
    LoadPuzzle();
    ui::UiView& overlay = *Hud()->popupOverlayView;
    EXPECT_FALSE(overlay.IsVisible());
    Hud()->ShowPopupWithOverlay("Popup - New_Building");
    EXPECT_TRUE(overlay.IsVisible());
    Seconds(0.5f);
    EXPECT_TRUE(overlay.IsVisible());
    ui::PopupManager::HidePopup("Popup - New_Building");
    Seconds(0.5f);
    EXPECT_FALSE(overlay.IsVisible());
}

TEST_F(HudTest, PopupCanvasFindsTheHud) {
    LoadPuzzle();
    engine::GameObject* popups = engine::GameObject::Find("PopupCanvas/Popups");
    ASSERT_NE(popups, nullptr);
    EXPECT_EQ(popups->GetComponent<PopupCanvasManager>()->inGameUIManager.Get(), Hud());
    ui::Popup* popup = ui::PopupManager::ShowPopup("Popup - Get_Gift", false);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PopupCanvasManager::FindHud(popup->GetTransform()), Hud());
}

}  // namespace
}  // namespace hud_test
