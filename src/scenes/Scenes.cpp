#include "scenes/Scenes.h"

#include "engine/scene/SceneManager.h"
#include "ingame_ui/InGamePopups.h"
#include "scenes/InGamePrefabs.h"
#include "scenes/InGameScene.h"
#include "scenes/LobbyControl.h"
#include "scenes/LobbyStandIns.h"
#include "scenes/MainScene.h"
#include "scenes/PlaceholderScene.h"
#include "scenes/StandInPopups.h"

namespace scenes {

std::string RegisterScenes(engine::SceneManager& scenes) {
    RegisterInGamePrefabs();
    ingame_popups::RegisterInGamePopups();
    RegisterStandInPopups();
    lobby::RegisterLobbyPopups();
    lobby::RegisterLobbyControl();
    scenes.RegisterScene(kPlaceholderScene, BuildPlaceholderScene);
    scenes.RegisterScene(kInGameScene, BuildInGameScene);
    scenes.RegisterScene(kMainScene, BuildMainScene);
    // Until the lobby exists the game opens straight onto the puzzle.
    return kInGameScene;
}

}  // namespace scenes
