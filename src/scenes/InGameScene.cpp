#include "scenes/InGameScene.h"

#include "board/BoardStatics.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "ingame_ui/HudBoardLink.h"
#include "ingame_ui/InGameUiStatics.h"
#include "scenes/BoardControl.h"
#include "scenes/InGameSceneParts.h"

namespace scenes {

void BuildInGameScene(engine::Scene& scene) {
    // A second game in the same process starts from the statics a first run starts from.
    ResetBoardStatics();
    ResetInGameUiStatics();
    // The board speaks to this scene's HUD.
    hud_board_link::Connect();
    ingame::Parts parts;
    ingame::BuildBackdrop(scene, parts);
    ingame::BuildBoard(scene, parts);
    ingame::BuildHud(scene, parts);
    ingame::BuildManagers(scene, parts);
    AttachBoardControl(scene);
}

}  // namespace scenes
