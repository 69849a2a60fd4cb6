#include "board/GameOverChecker.h"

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
    ingame_calls::HudGameOverCheckerTriggered();
}
