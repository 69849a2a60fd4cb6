#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class BoxCollider2D;
}

// The game-over area between the board and the launcher: a trigger BoxCollider2D on the same
// object (with a kinematic Rigidbody2D, so the bricks' "GameOverBar" triggers touch it). When a
// resting brick's bar enters or stays in the area while the game runs and no move is pending,
// the HUD's game-over route starts (it acts once until a continue resets it).
class GameOverChecker : public engine::Behaviour {
  public:
    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;
    void OnTriggerStay2D(engine::BoxCollider2D& other) override;
    // A collider named "GameOverBar" of a brick at rest touching the area while the game is not
    // over and nothing moves calls the HUD's GameOverCheckerTriggered (board/BoardHud.h).
    void GameOverProcessing(engine::BoxCollider2D& col);
};
