// The app-wide data manager's input: taps on town objects and the lobby's back key.
#include <cmath>

#include "app/SettingStatusManager.h"
#include "core/CDefine.h"
#include "core/CSingletonMono.h"
#include "core/GameDataManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"

namespace {

using Effect = SettingStatusManager::e_NoramlSoundEffect;

void PlaySound(Effect effect, float volume) {
    if (SettingStatusManager* sound = CSingletonMono<SettingStatusManager>::newInstance()) {
        sound->PlaySoundEffect(effect, volume);
    }
}

bool HoldsPopup(const engine::Ref<engine::Transform>& container) {
    if (!container) return false;
    for (int i = 0; i < container->ChildCount(); ++i) {
        if (container->GetChild(i).GetGameObject().GetComponent<engine::ui::Popup>()) return true;
    }
    return false;
}

}  // namespace

bool GameDataManager::IsAnyPopupOpen() const {
    // A popup on its way out still covers the lobby until it is gone.
    return HoldsPopup(mainPopupCanvas) || HoldsPopup(mainPopupCanvasWithoutCash) ||
           !engine::ui::PopupManager::VisiblePopups().empty();
}

bool GameDataManager::IsAnyDrawerOpen() const {
    const auto open = [](const engine::Ref<engine::ui::UiDrawer>& drawer) {
        return drawer && (drawer->IsOpen() || drawer->IsMoving());
    };
    return open(questDrawers) || open(settingDrawers);
}

void GameDataManager::BackButtonAction() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::Scene* active = scenes ? scenes->GetActiveScene() : nullptr;
    // The puzzle and the loading screen sit on top of the lobby without becoming the active
    // scene; the back key is theirs while they are there.
    if (!active || active->Name() != CDefine::MainSceneName || !LobbyIsTheOnlyScene()) return;
    PlaySound(Effect::normalClick, 1.0f);
    engine::ui::PopupManager::ShowPopup(kQuitPopup, false);
}

void GameDataManager::TouchProcess() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes || scenes->SceneCount() > 1 || engine::Input::IsPointerOverUi()) return;
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    const bool released = engine::Input::GetMouseButtonUp(0);
    if (!pressed && !released) return;
    engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::Main();
    if (!camera) return;
    const engine::Vec3 world = camera->ScreenToWorldPoint(engine::Input::MousePosition());
    HandleTap({world.x, world.y}, pressed);
}

bool GameDataManager::HandleTap(engine::Vec2 world, bool pressed) {
    engine::BoxCollider2D* hit = engine::Physics2D::OverlapPoint(world);
    engine::GameObject* object = hit ? &hit->GetGameObject() : nullptr;
    const bool construction = object && object->CompareTag(kConstructionTag);
    const bool building = object && object->CompareTag(kCompletedBuildingTag);
    if (pressed) {
        // A press anywhere else ends the last one: only a release after a press on a town
        // object can be a tap.
        m_townPress = construction || building;
        if (m_townPress) touchDownPos = world;
        return false;
    }
    if (!m_townPress || !(construction || building)) return false;
    m_townPress = false;
    touchUpPos = world;
    const engine::Vec2 moved{touchUpPos.x - touchDownPos.x, touchUpPos.y - touchDownPos.y};
    if (std::fabs(moved.x) >= CDefine::TOUCH_TRESHHOLD_VALUE ||
        std::fabs(moved.y) >= CDefine::TOUCH_TRESHHOLD_VALUE) {
        // A drag of the town that happened to start and end on a building.
        touchDownPos = {};
        touchUpPos = {};
        return false;
    }
    if (construction) {
        PlaySound(Effect::construction, 0.7f);
        engine::ui::PopupManager::ShowPopup(kConstructionInfoPopup, false);
    } else if (auto* target = object->GetComponentInParent<BuildingTapTarget>()) {
        target->PlayTapAnimation();
    }
    return true;
}
