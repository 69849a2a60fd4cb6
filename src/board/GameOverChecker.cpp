#include "board/GameOverChecker.h"

#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/InGameManagerCalls.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"

void GameOverChecker::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    GameOverProcessing(other);
}

void GameOverChecker::OnTriggerStay2D(engine::BoxCollider2D& other) {
    GameOverProcessing(other);
}

void GameOverChecker::GameOverProcessing(engine::BoxCollider2D& col) {
    if (InGameManager::b_isGameOvered) return;
    if (col.GetGameObject().GetName() != "GameOverBar") return;
    // Only a board at rest ends the game: a bar that touches the area in the middle of a merge
    // or a fall waits (the area reports it again on every step while it stays). A merge may still
    // lift it out; and a continue never clears rows whose bricks are still merging.
    const BrickManager* brick = col.GetGameObject().GetComponentInParent<BrickManager>();
    if (brick && brick->e_myMovingStatus != e_BrickMoveStatus::CanMove) return;
    if (!InGameData::GetBrickCanMove() || InGameData::ReturnMovableBrickNumber() > 0) return;
    ingame_calls::HudGameOverCheckerTriggered();
}
