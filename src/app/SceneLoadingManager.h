#pragma once

#include <string>
#include <vector>

#include "core/CDefineEnums.h"
#include "core/CSVReader.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneLoader.h"
#include "engine/ui/Text.h"

// The loading screen between the lobby and the puzzle. "GuideLoadingScene" is loaded on top of
// whatever is loaded; when it starts it decides its way once (the puzzle is loaded: back to the
// lobby; otherwise into the puzzle), shows a tip of that way for 3 s of game time and then does
// the move: into the puzzle it loads "InGameScene" additively; back it sends "CloseSceneToLobby"
// and unloads "InGameScene". Either way it then unloads itself. The lobby is never unloaded, so
// its managers live on underneath.
//
// Tips are the rows of "loading_scene_data" (columns "Title" and "Description", English texts
// translated at display): rows 0 to 5 on the way in, 6 to 11 on the way back, each with the
// picture of the same index in itemImages.
class SceneLoadingManager : public engine::Behaviour {
  public:
    static constexpr const char* kSceneName = "GuideLoadingScene";
    // Seconds of game time the screen stays.
    static constexpr float kLoadingSeconds = 3.0f;
    static constexpr int kTipsPerWay = 6;

    engine::Ref<engine::ui::SceneLoader> mySceneLoader;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<engine::ui::Image> itemImage;
    // One picture per tip row, by row index.
    std::vector<engine::SpritePtr> itemImages;
    // The rows of "loading_scene_data", read on first use and kept for the run.
    static inline std::vector<CSVRow> loadinSceneList;

    // Decides the way, starts the loading routine and translates the screen.
    void Start() override;

    // The routine: picks and shows the tip, waits `delay` seconds of game time, then loads or
    // unloads as its way says and unloads the loading scene. The scene name is not used.
    engine::Routine LoadingGameSceen(float delay, e_LoadingType loadingType, std::string sceneName);
    // A tip row of the way: uniform in 6..11 back to the lobby, 0..5 into the puzzle.
    static int GetIndexNumberOfTheList(e_LoadingType loadingType);

    // Loads the loading screen on top of what is loaded (the play button's road into the
    // puzzle). Nothing when it is already loaded or asked for, or not registered; true when
    // this call asked for it.
    static bool ShowLoadingScreen();

    // The way decided at start, and the tip row shown (-1 before one is shown).
    e_LoadingType LoadingType() const { return m_loadingType; }
    int TipIndex() const { return m_tipIndex; }

  private:
    void ShowTip(int index);

    e_LoadingType m_loadingType = e_LoadingType::InGameSceneLoading;
    int m_tipIndex = -1;
};
