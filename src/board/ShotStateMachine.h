#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine

class InGameManager;
class PuzzleTutorial;

// The shot, one per puzzle controller: the per-frame input loop over the five column pads (the
// waiting brick follows the finger), the release that sends the brick up its column, the flight,
// the landing bounce and the scan that ends it; between shots it rescans the board and loads the
// next brick. It acts on the controller's waiting brick, board and pads; the controller's named
// input and shot operations are thin entries into it. See ShotStateMachine.cpp for the states.
class ShotStateMachine {
  public:
    ShotStateMachine(InGameManager& controller, PuzzleTutorial& tutorial);
    ShotStateMachine(const ShotStateMachine&) = delete;
    ShotStateMachine& operator=(const ShotStateMachine&) = delete;

    // The input loop over the primary pointer, once per frame.
    void Step();
    // Press over a collider: remembers it; over a pad the waiting brick moves to the pad's x.
    void Press(engine::BoxCollider2D* hit);
    // Held over a collider: a slide onto another one vibrates; over a pad the brick follows it.
    void Hold(engine::BoxCollider2D* hit);
    // Release over the pad touched last: shoots the waiting brick into that pad's column.
    void Release(engine::BoxCollider2D* hit);
    // Sends the waiting brick up to cell i_brickIndex (refused when that cell is occupied: the
    // column is full; the brick stays loaded and the pads come back on).
    void Fly(int i_brickIndex);
    // The flight ended: the brick takes its cell and bounces.
    void Land(engine::Transform& brickTrf, int i_brickIndex);
    // The bounce ended: the landed brick scans; without a merge the board steps down.
    void AfterBounce(int i_brickIndex);
    // The pad (or other collider) touched last during the current press; null between presses.
    const engine::Transform* Touched() const { return m_touched.Get(); }

  private:
    // The world x of pad `pad` moved onto the waiting brick (its y kept).
    void MoveWaitingBrickToPad(engine::Transform& pad);

    InGameManager& m_controller;
    PuzzleTutorial& m_tutorial;
    engine::Ref<engine::Transform> m_touched;
};
