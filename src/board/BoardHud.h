#pragma once

#include <string>

#include "core/CDefineEnums.h"

// What the board asks of the HUD above it, and what it reads from it. The board never names the
// HUD: the in-game UI implements this and connects it (see ingame_ui/HudBoardLink.h), and the
// board's calls go through the connected HUD (board/InGameManagerCalls.h), each with its own
// answer for a scene that has no HUD.
//
// The connection is process-wide wiring, like a registry filled at start-up: it points at a
// stateless link that finds the scene's HUD on each call, so it outlives scene loads and no reset
// touches it. Main thread only.
class BoardHud {
  public:
    virtual ~BoardHud() = default;

    // The connected HUD when a scene holds one now (for the calls); null otherwise.
    static BoardHud* Present();
    // The connected HUD, in a scene or not (for the reads); null when none is connected.
    static BoardHud* Connected() { return s_connected; }
    // Connects the HUD side (null disconnects).
    static void Connect(BoardHud* hud);

    // ---- Calls ----
    virtual void TurnOnAllButtons() = 0;
    virtual void TurnOffAllButtons() = 0;
    // Every button off except the item button of that kind.
    virtual void TurnOffAllButtonsBut(e_ItemType kind) = 0;
    virtual void ShowPopup(const std::string& name) = 0;
    virtual void ShowPopupWithOverlay(const std::string& name) = 0;
    virtual void ShowGameResult() = 0;
    virtual void ContinueUIPreceed() = 0;
    virtual void UpdatePlayTimer() = 0;
    virtual bool IsShowingPreview() = 0;
    virtual void UpdateAdRemainTimer() = 0;
    virtual void ResetAdRemainTimer() = 0;
    virtual void SetGameoverCheckerUnchecked() = 0;
    virtual void GameOverCheckerTriggered() = 0;
    virtual void ShakeCamera(float duration, float magnitude) = 0;
    virtual void CheckCollider() = 0;
    virtual void CloseItemDrawer(e_ItemType kind) = 0;
    // The HUD's end of an item use (clears its selection flag).
    virtual void EndOfUsingItem(e_ItemType kind) = 0;
    // The preview's lock display.
    virtual void ShowPreviewLock() = 0;

    // ---- Answered also while no scene holds a HUD ----
    // The result of the game that just ended, computed and credited (the caller holds the store
    // transaction that clears its board).
    virtual void CreditFinishedGame() = 0;
    // HUD drawers open now.
    virtual int DrawerCounter() const = 0;
    // Whether the item of that kind waits for its target.
    virtual bool ItemArmed(e_ItemType kind) const = 0;
    // Popups waiting in the in-game popup queue.
    virtual int PopupQueueCount() const = 0;

  protected:
    // True while a scene holds the HUD this link speaks for.
    virtual bool InScene() const = 0;

  private:
    static inline BoardHud* s_connected = nullptr;
};
