#include "scenes/InGameScene.h"

#include "engine/scene/Scene.h"
#include "scenes/BoardControl.h"
#include "scenes/InGameSceneParts.h"

namespace scenes {

void BuildInGameScene(engine::Scene& scene) {
    ingame::Parts parts;
    ingame::BuildBackdrop(scene, parts);
    ingame::BuildBoard(scene, parts);
    ingame::BuildHud(scene, parts);
    ingame::BuildManagers(scene, parts);
    AttachBoardControl(scene);
}

}  // namespace scenes
