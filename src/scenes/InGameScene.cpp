#include "scenes/InGameScene.h"

#include "board/BoardStatics.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "ingame_ui/InGameUiStatics.h"
#include "scenes/BoardControl.h"
#include "scenes/InGameSceneParts.h"

namespace scenes {

namespace {

// The tutorial's steps are driven by its own scene. While the game has none, a first run starts
// with the tutorial behind it; otherwise the puzzle would wait, pads off, for steps nobody
// drives. A progress stored before (by an earlier run or a client) is left as it is.
void StartPastMissingTutorial(engine::Scene& scene) {
    if (scene.Manager().HasScene("TutorialScene")) return;
    if (CPrefs::Store().HasKey("TUTORAIL_COMPLETE_COUNT")) return;
    StatisticsData::SetTutorialProgressCount(36);
}

}  // namespace

void BuildInGameScene(engine::Scene& scene) {
    // A second game in the same process starts from the statics a first run starts from.
    ResetBoardStatics();
    ResetInGameUiStatics();
    StartPastMissingTutorial(scene);
    ingame::Parts parts;
    ingame::BuildBackdrop(scene, parts);
    ingame::BuildBoard(scene, parts);
    ingame::BuildHud(scene, parts);
    ingame::BuildManagers(scene, parts);
    AttachBoardControl(scene);
}

}  // namespace scenes
