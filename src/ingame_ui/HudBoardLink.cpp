/*
 * Passes the board's calls on to the HUD of the current scene, so the board needs to know only the
 * BoardHud interface. Connect registers one Link, which keeps no HUD pointer and searches the
 * scene again on each call, so it stays valid when the puzzle scene is rebuilt. Calls that act on
 * the HUD object need one in the scene, which InScene reports. The credit, the drawer counter, the
 * item flags and the popup count go to static members and need no HUD object.
 */
#include "ingame_ui/HudBoardLink.h"

#include "board/BoardHud.h"
#include "engine/scene/SceneManager.h"
#include "ingame_ui/GameResultShowManager.h"
#include "ingame_ui/InGamePopupManager.h"
#include "ingame_ui/InGameUIManager.h"

namespace hud_board_link {

namespace {

// Stateless: every call finds the scene's HUD (never made on demand).
class Link final : public BoardHud {
  public:
    void TurnOnAllButtons() override { Hud().TurnOnAllButtons(); }
    void TurnOffAllButtons() override { Hud().TurnOffAllButtons(); }
    // Reaches the HUD's TurnOffAllButtons overload that takes an item kind.
    void TurnOffAllButtonsBut(e_ItemType kind) override { Hud().TurnOffAllButtons(kind); }
    void ShowPopup(const std::string& name) override { Hud().ShowPopup(name); }
    void ShowPopupWithOverlay(const std::string& name) override {
        Hud().ShowPopupWithOverlay(name);
    }
    void ShowGameResult() override { Hud().ShowGameResult(); }
    void ContinueUIPreceed() override { Hud().ContinueUIPreceed(); }
    void UpdatePlayTimer() override { Hud().UpdatePlayTimer(); }
    bool IsShowingPreview() override { return Hud().GetIsShowingPreview(); }
    void UpdateAdRemainTimer() override { Hud().UpdateAdRemainTimer(); }
    void ResetAdRemainTimer() override { Hud().ResetAdRemainTimer(); }
    void SetGameoverCheckerUnchecked() override { Hud().SetGameoverCheckerUnchecked(); }
    void GameOverCheckerTriggered() override { Hud().GameOverCheckerTriggered(); }
    void ShakeCamera(float duration, float magnitude) override {
        Hud().ShakeCamera(duration, magnitude);
    }
    void CheckCollider() override { Hud().CheckCollider(); }
    void CloseItemDrawer(e_ItemType kind) override { Hud().CloseItemDrawer(kind); }
    // Each of the three items has its own ending in the HUD; any other kind does nothing.
    void EndOfUsingItem(e_ItemType kind) override {
        InGameUIManager& hud = Hud();
        if (kind == e_ItemType::Skip) hud.EndOfUsingSkipItem();
        if (kind == e_ItemType::Magic) hud.EndOfUsingMagicItem();
        if (kind == e_ItemType::Hammer) hud.EndOfUsingHammerItem();
    }
    void ShowPreviewLock() override { Hud().ShowPreviewAdObjects(); }

    // The returned result is dropped here; the result screen reads it later through
    // LastCredited().
    void CreditFinishedGame() override { GameResultShowManager::CreditFinishedGame(); }
    int DrawerCounter() const override { return InGameUIManager::i_drawerCounter; }
    bool ItemArmed(e_ItemType kind) const override {
        if (kind == e_ItemType::Skip) return InGameUIManager::b_touchedSkipItemToUse;
        if (kind == e_ItemType::Magic) return InGameUIManager::b_touchedMagicItemToUse;
        if (kind == e_ItemType::Hammer) return InGameUIManager::b_touchedHammerItemToUse;
        return false;
    }
    int PopupQueueCount() const override { return InGamePopupManager::GetPopupCount(); }

  protected:
    // Must be true before any call that goes through Hud(), which dereferences the search result
    // unchecked.
    bool InScene() const override { return Find() != nullptr; }

  private:
    static InGameUIManager* Find() { return engine::FindObjectOfType<InGameUIManager>(); }
    // Only called through BoardHud::Present, which checked InScene.
    static InGameUIManager& Hud() { return *Find(); }
};

}  // namespace

void Connect() {
    // Static, because BoardHud is given its address and uses it after this function returns. Later
    // calls pass the same object again.
    static Link link;
    BoardHud::Connect(&link);
}

}  // namespace hud_board_link
