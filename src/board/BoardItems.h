#pragma once

#include <array>

#include "core/CDefineEnums.h"
#include "engine/scene/Ref.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

class BrickManager;
class InGameManager;
class PuzzleTutorial;

// The three items on the board: skip (the waiting brick is thrown away and the next one comes),
// magic (one brick below 256 doubles) and the hammer (one brick is destroyed). One per puzzle
// controller, whose board and waiting brick it acts on; the controller's named item operations
// are thin entries into it.
//
// Per use: armed by the HUD (the targets become tappable and are drawn above the overlay) ->
// picked by a tap (drawer closed, the animation object taken from the pool, the item marked in
// use, so a second tap does nothing) -> the animation's events: start (the item is spent), hit
// (the board changes), end (rescan, buttons back, board back to normal, the mark cleared).
class BoardItems {
  public:
    BoardItems(InGameManager& controller, PuzzleTutorial& tutorial);
    BoardItems(const BoardItems&) = delete;
    BoardItems& operator=(const BoardItems&) = delete;

    // Arming and disarming: which bricks become tappable and drawn above the overlay.
    void ArmSkip();
    void DisarmSkip();
    void ArmMagic();
    void DisarmMagic();
    void ArmHammer();
    void DisarmHammer();
    // Cells with a positive value.
    static int BrickCount();
    // Cells whose value is positive and below 256 (magic targets).
    static int MagicTargetCount();
    // A release over a brick while an item is armed picks that brick (or the waiting brick for
    // skip) and starts the item's animation; does nothing when no item applies.
    void PickTarget(engine::BoxCollider2D* hit);
    // The skip's hit: the waiting brick returns to the pool.
    void SkipHit();
    // Loads the next waiting brick from the stored queue after a skip (when one is set).
    void LoadAfterSkip();
    // The ends of the animations (see the class comment).
    void EndSkip(engine::GameObject& animationObj);
    void EndMagic(engine::GameObject& animationObj);
    void EndHammer(engine::GameObject& animationObj);

    // The item was applied to its target and its animation runs.
    bool InUse(e_ItemType kind) const;
    // The pooled animation object of the item's current use (null when none).
    engine::GameObject* Animation(e_ItemType kind) const;

  private:
    // Arms or disarms one board brick for an item target (magic / hammer).
    static void SetBoardBricksTargetable(BrickManager& brick, bool targetable);

    InGameManager& m_controller;
    PuzzleTutorial& m_tutorial;
    // Per kind: skip, magic, hammer.
    std::array<bool, 3> m_used{};
    std::array<engine::Ref<engine::GameObject>, 3> m_animation{};
};
