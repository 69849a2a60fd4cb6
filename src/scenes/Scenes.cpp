/*
 * Fills the popup and prefab registries, then gives the scene manager one builder function for
 * each scene name, and names the scene to start with.
 */
#include "scenes/Scenes.h"

#include "app/AppControlState.h"
#include "engine/scene/SceneManager.h"
#include "ingame_ui/InGamePopups.h"
#include "scenes/InGamePrefabs.h"
#include "scenes/InGameScene.h"
#include "scenes/LobbyControl.h"
#include "scenes/LobbyStandIns.h"
#include "scenes/MainScene.h"
#include "scenes/PlaceholderScene.h"
#include "scenes/QuestPopups.h"
#include "scenes/StandInPopups.h"
#include "scenes/StartPopups.h"
#include "scenes/StartScreens.h"

namespace scenes {

void RegisterScenes(engine::SceneManager& scenes) {
    RegisterInGamePrefabs();
    ingame_popups::RegisterInGamePopups();
    RegisterStartPopups();
    // Must stay below the in-game and start popups: it skips names already registered, so those
    // keep their own screens.
    RegisterStandInPopups();
    AppControlState::Register();
    lobby::RegisterLobbyPopups();
    quest_popups::Register();
    lobby::RegisterLobbyControl();
    // Only the function is handed over here; no scene is built by this call.
    scenes.RegisterScene(kPlaceholderScene, BuildPlaceholderScene);
    scenes.RegisterScene(kStartScene, BuildStartScene);
    scenes.RegisterScene(kTutorialScene, BuildTutorialScene);
    scenes.RegisterScene(kGuideLoadingScene, BuildGuideLoadingScene);
    scenes.RegisterScene(kInGameScene, BuildInGameScene);
    scenes.RegisterScene(kMainScene, BuildMainScene);
}

std::string FirstScene() {
    // The start scene goes on to the tutorial or the lobby.
    return kStartScene;
}

}  // namespace scenes
