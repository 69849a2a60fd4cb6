#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/BoardItems.h"
#include "board/PuzzleTutorial.h"
#include "board/ShotStateMachine.h"
#include "core/CDefineEnums.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/util/Math.h"

namespace engine {
class BoxCollider2D;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class BrickManager;
class SkinData;

// The puzzle controller: one per "InGameScene", reached through CSingletonMono<InGameManager>.
// It owns the brick queue and the waiting brick at the launcher, the per-frame input loop over
// the five column pads, the shot's flight and landing, the board's height (steps towards the
// launcher after a shot without a merge, back up after merges), the end of a game and its one
// continue, the three items on the board, and the start-up that resumes a stored game or starts a
// fresh one. The cells themselves live in InGameData; merges and falls are the bricks' own
// (BrickManager).
//
// The scene sets the public reference fields before the first frame (the board with its 35
// anchors, the pads, the launcher positions, the preview slots, the camera, the popup canvas and
// the result drawer). Every method runs on the main thread, from the frame loop, a tween callback
// or a routine; nothing returned is owned by the caller.
//
// Source files: InGameManager.cpp (start-up, resume, highest level), InGameManagerQueue.cpp
// (generation and preview), InGameManagerInput.cpp (frame step, back key, pads),
// ShotStateMachine (the input loop, the flight and the landing, a class of its own),
// InGameManagerBoard.cpp (board height, game over, continue, rescan), BoardItems (skip, magic,
// hammer, a class of its own), PuzzleTutorial (the puzzle's tutorial steps, a class of its own),
// InGameManagerCalls.cpp (the calls into the HUD, sound, skins, missions and the pool).
class InGameManager : public engine::Behaviour {
  public:
    // Where LoadANewBrick takes its value from: the stored queue as it was left (Load) or the
    // stored queue advanced by one (Update).
    enum class e_BrickStatus : int { Load = 0, Update = 1 };

    // Pool names of the item animations that CDefine does not carry.
    static constexpr const char* MAGIC_DIRECTION = "MagicItemDirection";
    static constexpr const char* HAMMER_DIRECTION = "HammerItemDirection";

    // ---- Scene references (set by the scene builder) ----
    // The puzzle camera: turns the pointer into a world point.
    engine::Ref<engine::Camera> inGameCam;
    // The five column pads, index = column; each is named "0".."4", tagged "TouchPad", and carries
    // a BoxCollider2D and a TouchPadManager.
    std::array<engine::Ref<engine::Transform>, 5> BrickTouchPannel;
    // The board: parent of the 35 cell anchors (child i = cell i) and of every board brick.
    engine::Ref<engine::Transform> t_brickPosition;
    // The four preview slots, nearest first; slot i shows its value on the image of its parent
    // (a ui::Image or a SpriteRenderer there; the slot's own one when the parent has none).
    std::array<engine::Ref<engine::Transform>, 4> t_BrickPreviews;
    // Its five children are the launcher positions, one per column.
    engine::Ref<engine::Transform> t_shootPosition;
    // Parent of the in-game popups (the base child plus one per open popup).
    engine::Ref<engine::Transform> ingamePopupCanvas;
    // The result drawer; "closed" when it carries no open ui::UiDrawer.
    engine::Ref<engine::Transform> gameResultDrawer;
    // Parent of the object pool made at start-up.
    engine::Ref<engine::Transform> ObjPoolParent;
    // The registered prefab (engine::Prefabs) that builds the object pool with its templates.
    std::string s_objectPoolTemplateName = "ObjectPool";

    // ---- Brick queue and waiting brick ----
    // The in-memory queue of four upcoming values, as decimal text; filled at start-up.
    std::vector<std::string> s_BrickPreviewList;
    // World x, y of each launcher position (filled at start-up from t_shootPosition).
    std::vector<engine::Vec2> v2_brickPositionTrf;
    // The launcher position where new bricks appear: the middle column, never changed.
    int i_lastBrickDropPosValue = 2;
    // The waiting brick, null while none; it is a pooled "A_brick".
    engine::Ref<engine::GameObject> newBrick;
    engine::Ref<BrickManager> newBrickManager;
    int newBrickValue = 0;
    // A waiting brick has been loaded and not yet shot.
    bool b_loadedNewBrick = false;

    // ---- Input ----
    // True while a continue rebuilds the board: input is ignored meanwhile.
    bool completeBrickPositionChangeAndDestroy = false;
    // The game is over: input is ignored. False when a controller is created.
    static inline bool b_isGameOvered = false;

    // ---- Board height ----
    // The board's resting y; -3.04 (the highest it goes) when the controller is created.
    float f_brickPositionY = -3.04f;
    // The lowest y the board can reach in a game (set by the scene from its layout): a stored
    // height below it, or above -3.04, is no height a game left behind and reads as -3.04.
    float f_lowestBrickPositionY = -9.0f;
    // The board's current motion, if any.
    engine::TweenRef moveBrickPositionTwn;
    // True while the board moves back up; a step down is refused meanwhile.
    bool b_tweenerDone = false;
    // The cells below this index are cleared by the continue under way (0: none under way).
    int i_continueClearLimit = 0;

    // ---- Highest level ----
    // The highest brick level seen in this scene.
    int i_highestLevel = 0;
    // Mirror of the stored reference level ("HIGHEST_BRICK_LEVEL_KEY").
    int i_highestLevelReferenceValue = 0;
    // The selected brick skin (owned by the skin catalogue, which outlives the puzzle scene).
    SkinData* selectedSkinData = nullptr;

    // ---- Lifecycle ----
    // Start-up in the fixed order: multi-touch off, time scale 1, pool, highest level, board
    // lists, invisible anchors, queue and launcher positions, board tween reset, resume or fresh
    // start, selected skin, tutorial set-up.
    void Awake() override;
    // After every component exists: the rescan of the whole board (a resumed board finishes the
    // merges and falls that were pending when the app was left).
    void Start() override;
    // The per-frame step: back key while only the base popup is open, then the input loop unless
    // a continue rebuilds the board or a popup waits in the queue. Nothing once the game is over.
    void Update() override;
    // Stores the board's y.
    void OnApplicationQuit() override;

    // ---- Save and restore ----
    // Resumes the stored game (status isPlaying, not at tutorial step 9) or starts a fresh one.
    void LoadSavedBrickListData();
    // Reads the 35 stored cells into InGameData.
    void LoadBrickArray();
    // Builds a resting brick from the pool at the anchor of every non-empty cell.
    void AssignBricksByArray();
    // Makes every sprite under the board transform transparent (the anchors are invisible).
    void InitBrickTurnToInvisible();

    // ---- Generation and preview ----
    // 2 to the power f.
    float ReturnBrickValue(float f);
    // Fills the in-memory queue with four draws and shows them on the preview slots.
    void InitBrickPreviewNumber();
    // Copies the world x, y of each launcher position into v2_brickPositionTrf.
    void InitBrickStartPosition();
    // Takes a new waiting brick from the pool at the launcher and gives it its value: from the
    // stored queue advanced by one (isPlaying, Update), the stored queue as left (isPlaying,
    // Load), or the in-memory queue with the 256-brick offer 0.5 s later (isEnded: fresh game);
    // the tutorial overrides the value. Switches the pads on.
    void LoadANewBrick(e_GameStatus myStatus, e_BrickStatus e_value);
    // Takes the head of the in-memory queue (stored as "PVK0"), draws a new tail and stores the
    // four previews as "PVK1".."PVK4"; returns the head.
    int UpdateBrickNumberList();
    // The waiting brick takes "PVK1", the previews shift by one and "PVK4" is a new draw.
    void UpdatePreviewValueOfBricks();
    // The waiting brick becomes a 256 (the rewarded offer) and "PVK0" stores "256".
    void ShowVideoAdsToGet256Brick();

    // ---- Input and shooting ----
    // The input loop over the primary pointer (ShotStateMachine).
    void TouchProcessFunction() { m_shot.Step(); }
    // The back key in the puzzle scene shows "Popup - WantQuit" (queued).
    void BackButtonAction();
    // Press, hold and release over a collider (ShotStateMachine::Press, Hold, Release).
    void TouchDownTouchPad(engine::BoxCollider2D* hit) { m_shot.Press(hit); }
    void TouchingTouchPad(engine::BoxCollider2D* hit) { m_shot.Hold(hit); }
    void TouchUpTouchpad(engine::BoxCollider2D* hit) { m_shot.Release(hit); }
    // The pad (or other collider) touched last during the current press; null between presses.
    const engine::Transform* TouchedPad() const { return m_shot.Touched(); }
    // The shot's flight to a cell, its landing and the end of its bounce (ShotStateMachine).
    void MoveBrickToBrickPosition(int i_brickIndex) { m_shot.Fly(i_brickIndex); }
    void MoveBrickComplete(engine::Transform& brickTrf, int i_brickIndex) {
        m_shot.Land(brickTrf, i_brickIndex);
    }
    void MoveBrickToBrickPositionSequenceComplete(int i_brickIndex) {
        m_shot.AfterBounce(i_brickIndex);
    }
    // True while a move is pending or no brick waits to be shot (the HUD reads it too).
    bool BricksMoving();
    // Enable / disable the collider of every pad, or of pad i alone.
    void TurnOnTouchPannelCollider();
    void TurnOffTouchPannelCollider();
    void TurnOnTouchPannelColliderByIndex(int i);
    void TurnOffTouchPannelColliderByIndex(int i);
    // b_loadedNewBrick := false.
    void NotLoadANewBrickOnShootPosition();

    // ---- Board height, game over, continue ----
    // Places the board at the stored y (default -3.04; outside the reachable range, logged, -3.04)
    // and remembers it as f_brickPositionY.
    void SetBrickPositionAtLastPosition();
    // One step towards the launcher over 0.1 s (refused while the game is over or the board moves
    // back up); stores the new y when it ends.
    void MoveDownBrickPosition(float f_moveValue);
    // The same over f_duration on a tween that ignores the time scale (the tutorial).
    void MoveDownBrickPosition(float f_moveValue, float f_duration);
    // Moves the board up by f_value over 0.03 s, capped at -3.04 with a small camera shake.
    void MoveBackBrickPosition(float f_value);
    // Drops a running board motion where it stands.
    void InitBrickDownTweener();
    // Stores f_brickPositionY under "LAST_BRICK_POS_KEY".
    void SaveBrickPosition();
    // Ends the game: input stops, the score, popup queue, stored level reference, saved board and
    // queue are cleared, the status becomes isEnded; unless isRetry the result screen follows.
    void GameOvered(bool isRetry);
    // The one continue: stored at once as done, in one store transaction (joining the caller's,
    // which holds the payment): the continue used, the board at -3.04 and the cleared rows'
    // cells "0". Then the board returns to -3.04 over 0.5 s (unscaled) and the rows nearest the
    // launcher are destroyed: the animation only shows what is already stored, so a game killed
    // meanwhile resumes as the continued game.
    void ContinueGame();
    // Destroys the occupied row nearest the launcher (and the next one when it holds one brick);
    // within a continue, the cells chosen when it was paid.
    void DestroyBrickLinesToContinue();
    // The cells a continue clears, all those below this index: the occupied row nearest the
    // launcher, and the next one too when that row holds a single brick.
    static int ContinueClearedCellLimit();
    // Stops every routine and delayed call of the controller.
    void StopCoroutines();
    // The rescan of the whole board: the last-actioned cell first, then every cell in order.
    void CheckLastAction();

    // ---- Items (BoardItems) ----
    // Arming and disarming, called by the HUD: which bricks become tappable and drawn above the
    // overlay.
    void UseSkipItemInGame() { m_items.ArmSkip(); }
    void CancelSkipItemInGame() { m_items.DisarmSkip(); }
    void UseMagicItemInGame() { m_items.ArmMagic(); }
    void CancelMagicItemInGame() { m_items.DisarmMagic(); }
    void UseHammerItemInGame() { m_items.ArmHammer(); }
    void CancelHammerItemInGame() { m_items.DisarmHammer(); }
    // Cells with a positive value.
    int GetBrickNumbers() { return BoardItems::BrickCount(); }
    // Cells whose value is positive and below 256 (magic targets).
    int GetBrickNumberForMagicItem() { return BoardItems::MagicTargetCount(); }
    // A release over a brick while an item is armed picks it (BoardItems::PickTarget).
    void UseItemOnTouchedBrick(engine::BoxCollider2D* hit) { m_items.PickTarget(hit); }
    // The skip's hit: the waiting brick returns to the pool.
    void DestroyNewBrickOnTouchPad() { m_items.SkipHit(); }
    // The ends of the item animations: the skip loads the next brick, the magic and the hammer
    // rescan; buttons back, board back to normal, the item no longer in use.
    void EndOfSkipAnimation(engine::GameObject& animationObj) { m_items.EndSkip(animationObj); }
    void EndOfMagicAnimation(engine::GameObject& animationObj) { m_items.EndMagic(animationObj); }
    void EndOfHammerAnimation(engine::GameObject& animationObj) { m_items.EndHammer(animationObj); }
    // Loads the next waiting brick from the stored queue after a skip (when a waiting brick
    // reference is set).
    void UseSkipBrickItemInGame() { m_items.LoadAfterSkip(); }
    // The item was applied to its target and its animation runs; a second tap is ignored.
    bool ItemInUse(e_ItemType kind) const { return m_items.InUse(kind); }
    // The pooled animation object of the item's current use (null when none).
    engine::GameObject* ItemAnimation(e_ItemType kind) const { return m_items.Animation(kind); }

    // ---- Highest level ----
    // The stored reference level (default 0) / stores it together with the field.
    int GetHighestLevelReferenceValue();
    void SetHighestLevelReferenceValue(int value);
    // At start-up: a stored reference of 0 becomes 8.
    void InitHighestLevelValue();
    // The level of every occupied cell, in index order (after the magic and hammer items).
    void SaveHighestBrickLevel();
    // A merge produced this level: skin progress; a new highest level above the stored reference
    // stops game time and shows "Popup - New_Building" with overlay.
    void SaveHighestBrickLevel(int level);

    // ---- Tutorial ----
    // Runs the puzzle's tutorial step for the current progress count (PuzzleTutorial).
    void UpdateTutorialContents() { m_tutorial.UpdateContents(); }

  private:
    // Shows a value's sprite on preview slot i.
    void ShowPreviewSlot(int i, int value);
    // Gives the waiting brick its value, white, opaque, drawn over the board (1001 / 1000).
    void ShowWaitingBrickValue(int value);
    // Draws a value for the queue: 2 to a drawn exponent, as decimal text.
    std::string DrawQueueValue();
    // Stored queue slot `slot` as an int; a slot holding no brick ("0", missing) gets a new draw,
    // stored at once.
    int StoredQueueValue(int slot);
    // World x, y of launcher position i ((0, 0) when the scene has none).
    engine::Vec2 LauncherPosition(int i) const;
    // True when the result drawer is closed (or absent).
    bool IsResultDrawerClosed() const;
    // The tutorial's steps, acting on this controller.
    PuzzleTutorial m_tutorial{*this};
    // The three items, acting on this controller's board and waiting brick.
    BoardItems m_items{*this, m_tutorial};
    // The shot: input loop, flight and landing.
    ShotStateMachine m_shot{*this, m_tutorial};
};
