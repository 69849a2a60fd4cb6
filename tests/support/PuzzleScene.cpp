/*
 * Builds the puzzle's board, pool or whole scene through the game's own scene code, and sets up
 * single bricks by hand. BuildScene registers the templates itself, while a fixture that calls
 * BuildPool directly has to call RegisterPrefabs first, since the pool is made from a template.
 */
#include "PuzzleScene.h"

#include "board/BrickManager.h"
#include "board/CObjectPoolingManager.h"
#include "board/InGameData.h"
#include "core/CDefine.h"
#include "core/CSingletonMono.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "meta/SkinDataManager.h"
#include "scenes/InGamePrefabs.h"
#include "scenes/InGameSceneParts.h"

namespace testsupport::puzzle {

void RegisterPrefabs() {
    scenes::RegisterInGamePrefabs();
}

engine::Transform& BuildBoard(engine::Scene& scene) {
    scenes::ingame::Parts parts;
    scenes::ingame::BuildBoard(scene, parts);
    return *parts.board;
}

scenes::ingame::Parts BuildScene(engine::Scene& scene) {
    RegisterPrefabs();
    return scenes::ingame::BuildPuzzle(scene);
}

CObjectPoolingManager& BuildPool(engine::Scene& scene) {
    return *engine::Prefabs::Make(scenes::kObjectPoolPrefab, scene)
                ->GetComponent<CObjectPoolingManager>();
}

BrickManager& PutBrick(CObjectPoolingManager& pool, engine::Transform& board, int cell, int value) {
    // The anchor is in board space: TransformPoint makes it a world position for the pool, and the
    // brick takes it unchanged once the board is its parent. Valid cells are 0 to 34.
    const engine::Vec3 anchor = board.GetChild(cell).LocalPosition();
    engine::GameObject* obj =
        pool.UseAPooledObject(CDefine::NEW_BRICK, board.TransformPoint(anchor), 0);
    obj->GetTransform().SetParent(&board, true);
    obj->GetTransform().SetLocalPosition(anchor);
    auto* brick = obj->GetComponent<BrickManager>();
    brick->e_myMovingStatus = e_BrickMoveStatus::CanMove;
    // The brick and InGameData both hold the cell number, so the two must agree.
    brick->i_brickManagerIndex = cell;
    brick->brickSpriteImage->SetColor(engine::Color{1, 1, 1, 1});
    brick->brickSpriteImage->SetSprite(
        CSingletonMono<SkinDataManager>::newInstance()->ReturnBrickSpriteImage(value));
    InGameData::SetCell(cell, value, obj);
    brick->TurnOnGameOverChecker();
    return *brick;
}

}  // namespace testsupport::puzzle
