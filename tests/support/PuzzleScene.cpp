#include "PuzzleScene.h"

#include "board/CObjectPoolingManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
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

}  // namespace testsupport::puzzle
