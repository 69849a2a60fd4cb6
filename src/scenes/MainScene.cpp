#include "scenes/MainScene.h"

#include <vector>

#include "app/MainUIManager.h"
#include "core/CDefine.h"
#include "core/CLanguageControl.h"
#include "core/CSingleton.h"
#include "core/GameDataManager.h"
#include "core/LanguageManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiDrawer.h"
#include "scenes/LobbyFlow.h"
#include "scenes/LobbyParts.h"
#include "scenes/LobbyStandIns.h"
#include "scenes/QuestTown.h"
#include "services/AdsStartUp.h"

namespace scenes {

namespace {

using engine::GameObject;

// The lobby stays loaded under the puzzle. While the puzzle is loaded the lobby's camera, town
// and frame step aside, so the puzzle's camera is the main one and nothing of the town shows or
// takes touches through it. The lobby's popup canvas stays: a popup shown into it while the
// puzzle was coming in (the lobby still the active scene) stays on screen.
class LobbyUnderPuzzle final : public engine::Behaviour {
  public:
    std::vector<engine::Ref<GameObject>> parts;

    void Update() override {
        engine::SceneManager* scenes = engine::SceneManager::Current();
        const bool covered = scenes && scenes->IsLoaded(CDefine::InGameSceneName);
        if (covered == m_covered) return;
        m_covered = covered;
        if (covered) m_wasActive.clear();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (!parts[i]) continue;
            if (covered) {
                m_wasActive.push_back(parts[i]->ActiveSelf());
                parts[i]->SetActive(false);
            } else if (i < m_wasActive.size()) {
                parts[i]->SetActive(m_wasActive[i]);
            }
        }
    }

  private:
    bool m_covered = false;
    // Each part's own flag when the puzzle came, given back when it goes.
    std::vector<bool> m_wasActive;
};

}  // namespace

void BuildMainScene(engine::Scene& scene) {
    GameObject& managerObject = scene.CreateObject("MainUIManager");
    lobby::Parts parts;
    parts.ui = &managerObject.AddComponent<MainUIManager>();

    lobby::BuildTown(scene, parts);
    lobby::BuildFrame(scene, parts);
    lobby::BuildSettings(scene, parts);
    quest_town::Attach(scene, managerObject, parts);
    // The lobby carries the language manager every screen's fonts come from; it translates the
    // frame when it starts.
    CSingleton<CLanguageControl>::Instance().LoadFromFile();
    parts.canvas->GetGameObject().SetTag(LanguageManager::kRootTag);
    managerObject.AddComponent<LanguageManager>();

    MainUIManager& ui = *parts.ui;
    // Shown by the lobby's start outside the tutorial.
    ui.MainSceneGraphManager = engine::Ref<GameObject>(*parts.town);
    parts.town->SetActive(false);

    auto& cover = managerObject.AddComponent<LobbyUnderPuzzle>();
    cover.parts = {engine::Ref<GameObject>(parts.camera->GetGameObject()),
                   engine::Ref<GameObject>(*parts.town),
                   engine::Ref<GameObject>(parts.canvas->GetGameObject())};

    // The app-wide data manager watches this lobby's popups, settings drawer and camera.
    GameDataManager& data = AttachGameDataManager(scene);
    data.mainPopupCanvas = engine::Ref<engine::Transform>(*parts.popupCanvas);
    data.mainCamera = engine::Ref<engine::Camera>(*parts.camera);
    if (GameObject* settings = parts.canvas->GetGameObject().FindChild("SettingDrawer")) {
        if (auto* drawer = settings->GetComponent<engine::ui::UiDrawer>()) {
            data.settingDrawers = engine::Ref<engine::ui::UiDrawer>(*drawer);
        }
    }
    if (GameObject* quests = parts.canvas->GetGameObject().FindChild("QuestDrawer")) {
        if (auto* drawer = quests->GetComponent<engine::ui::UiDrawer>()) {
            data.questDrawers = engine::Ref<engine::ui::UiDrawer>(*drawer);
        }
    }

    ads_startup::InitMobileAds();
    lobby::EnsurePlatformScreens(scene);
}

}  // namespace scenes
