#include "scenes/Scenes.h"

#include "engine/scene/SceneManager.h"
#include "ingame_ui/InGamePopups.h"
#include "scenes/InGamePrefabs.h"
#include "scenes/InGameScene.h"
#include "scenes/PlaceholderScene.h"
#include "scenes/StandInPopups.h"

namespace scenes {

void RegisterScenes(engine::SceneManager& scenes) {
    RegisterInGamePrefabs();
    ingame_popups::RegisterInGamePopups();
    RegisterStandInPopups();
    scenes.RegisterScene(kPlaceholderScene, BuildPlaceholderScene);
    scenes.RegisterScene(kInGameScene, BuildInGameScene);
}

std::string FirstScene() {
    // Until the lobby exists the game opens straight onto the puzzle.
    return kInGameScene;
}

}  // namespace scenes
