// The managers of the puzzle scene and their scene references. Components wake in the order
// they are added, after the whole scene is built: the camera shake and the score first, then the
// HUD, then the puzzle controller (whose start-up takes the first brick from the pool and may
// call the HUD), then the popup canvas's link to the HUD.
#include <functional>
#include <string>

#include "app/SettingStatusManager.h"
#include "board/CameraShake.h"
#include "board/InGameManager.h"
#include "board/ScoreManager.h"
#include "core/CSingletonMono.h"
#include "core/ItemDataUpdater.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiView.h"
#include "ingame_ui/GameResultShowManager.h"
#include "ingame_ui/InGameUIManager.h"
#include "ingame_ui/PopupCanvasManager.h"
#include "scenes/InGameLayout.h"
#include "scenes/InGamePrefabs.h"
#include "scenes/InGameSceneParts.h"

namespace scenes::ingame {

namespace {

// Wraps a builder's raw pointer for a component field. A null pointer gives an empty Ref, so a
// part that was not built needs no test at the call.
template <typename T>
engine::Ref<T> RefTo(T* p) {
    return p ? engine::Ref<T>(*p) : engine::Ref<T>();
}

// Starts the game's music once the puzzle runs (the lobby does it when it exists).
class PuzzleMusic final : public engine::Behaviour {
  public:
    void Start() override {
        if (auto* sound = CSingletonMono<SettingStatusManager>::newInstance()) {
            auto& music = SettingStatusManager::MusicManager;
            // A track that is already playing is left to run on, so entering the puzzle again does
            // not restart it. An empty handle or a stopped track both lead to PlayMainMusic.
            if (!music || !music->IsPlaying()) sound->PlayMainMusic();
        }
    }
};

// A null button is skipped. The bound actions hold raw pointers, so each listener is registered
// together with a watch on the HUD object, which carries the InGameUIManager they call.
void Bind(engine::ui::Button* button, engine::GameObject& owner, std::function<void()> action) {
    if (button) button->AddListener(std::move(action), owner.Watch());
}

}  // namespace

// Run this after BuildHud: parts.camera and parts.hud are dereferenced without a test, so both
// must be set. Other parts may be null; they become empty Refs or their wiring is skipped.
void BuildManagers(engine::Scene& scene, Parts& parts) {
    // The sound manager lives across scenes; the puzzle makes it when no scene has one yet.
    if (!engine::FindObjectOfType<SettingStatusManager>()) {
        scene.CreateObject("SettingStatusManager").AddComponent<SettingStatusManager>();
    }
    scene.CreateObject("PuzzleMusic").AddComponent<PuzzleMusic>();

    auto& shake = parts.camera->GetGameObject().AddComponent<CameraShake>();
    shake.cameraToShake = engine::Ref<engine::Camera>(*parts.camera);

    engine::GameObject& scoreObject = scene.CreateObject("ScoreManager");
    auto& score = scoreObject.AddComponent<ScoreManager>();
    score.txt_CurrentScore = RefTo(parts.currentScore);
    score.txt_BestScore = RefTo(parts.bestScore);
    score.txt_CurrentScoreOnMenu = RefTo(parts.currentScoreOnMenu);
    score.txt_BestScoreOnMenu = RefTo(parts.bestScoreOnMenu);

    // Item counts on the item buttons.
    const e_ItemType kinds[] = {e_ItemType::Skip, e_ItemType::Magic, e_ItemType::Hammer};
    // The index ties button, count text and item type together: 0 is skip, 1 magic, 2 hammer, as
    // BuildBottomBar numbers them. The click bindings further down rely on the same order, so a
    // change has to be made in all three places.
    for (size_t k = 0; k < 3; ++k) {
        engine::ui::Button* button = parts.itemButtons[k];
        if (!button) continue;
        auto& counter = button->GetGameObject().AddComponent<ItemDataUpdater>();
        counter.itemType = kinds[k];
        counter.remainedItemNoText = RefTo(parts.itemCounts[k]);
    }

    // Creating this object before the HUD component does not make the controller wake first,
    // because waking follows the order of the AddComponent calls. Keep the InGameUIManager line
    // above the InGameManager line.
    engine::GameObject& controllerObject = scene.CreateObject("InGameManager");
    auto& hud = parts.hud->AddComponent<InGameUIManager>();
    auto& game = controllerObject.AddComponent<InGameManager>();

    hud.m_CameraShake = engine::Ref<CameraShake>(shake);
    hud.inGameManager = engine::Ref<InGameManager>(game);
    hud.PreviewUnlockButton = RefTo(parts.previewUnlockButton);
    hud.previewText = RefTo(parts.previewText);
    hud.adRemainedTimerText = RefTo(parts.adRemainedTimerText);
    hud.previewImage = RefTo(parts.previewImage);
    if (parts.previewUnlockButton) {
        hud.animationController =
            RefTo(parts.previewUnlockButton->GetGameObject().GetComponent<engine::ui::UiView>());
    }
    for (size_t k = 0; k < 3; ++k)
        hud.ItemButtons[k] = RefTo(parts.itemButtons[k]);
    // Null buttons are left out here, while ItemButtons keeps an empty Ref in its slot. The list
    // can therefore be shorter, and a position in it does not identify a button.
    for (engine::ui::Button* b : {parts.menuButton, parts.rankButton}) {
        if (b) hud.InGameButtons.push_back(engine::Ref<engine::ui::Button>(*b));
    }
    for (engine::ui::Button* b : parts.otherButtons) {
        if (b) hud.InGameButtons.push_back(engine::Ref<engine::ui::Button>(*b));
    }
    hud.itemUseDrawer = RefTo(
        parts.itemUseDrawer ? parts.itemUseDrawer->GetComponent<engine::ui::UiDrawer>() : nullptr);
    hud.itemDrawerOverlay = RefTo(parts.itemDrawerOverlay);
    hud.menuDrawer =
        RefTo(parts.menuDrawer ? parts.menuDrawer->GetComponent<engine::ui::UiDrawer>() : nullptr);
    hud.gameResultDrawer =
        RefTo(parts.gameResultDrawer ? parts.gameResultDrawer->GetComponent<engine::ui::UiDrawer>()
                                     : nullptr);
    // BuildHud has already deactivated the result drawer, but its link to the HUD is set now so
    // that it is in place when the drawer opens.
    if (auto* result = parts.gameResultDrawer
                           ? parts.gameResultDrawer->GetComponent<GameResultShowManager>()
                           : nullptr) {
        result->inGameUIManager = engine::Ref<InGameUIManager>(hud);
    }
    hud.popupOverlayView = RefTo(
        parts.popupOverlay ? parts.popupOverlay->GetComponent<engine::ui::UiView>() : nullptr);
    for (engine::ui::Image* image : parts.outsidePattern) {
        if (image) hud.OutsidePatternIamge.push_back(engine::Ref<engine::ui::Image>(*image));
    }
    hud.BoardPatternImage = RefTo(parts.boardPattern);
    hud.itemGuideText = RefTo(parts.itemGuideText);
    hud.leaderBoardButtonImage = RefTo(parts.rankButtonImage);

    // The buttons the scene binds to the HUD's operations.
    engine::GameObject& owner = parts.hud->GetTransform().GetGameObject();
    // The lambdas outlive this function, so they copy the component's address.
    InGameUIManager* h = &hud;
    Bind(parts.itemButtons[0], owner, [h] { h->UseSkipItem(); });
    Bind(parts.itemButtons[1], owner, [h] { h->UseMagicItem(); });
    Bind(parts.itemButtons[2], owner, [h] { h->UseHammerItem(); });
    Bind(parts.previewUnlockButton, owner, [h] { h->ShowPreviewAfterWatchingVideoAd(); });
    Bind(parts.menuButton, owner, [h] { h->OpenMenuDrawer(); });
    Bind(parts.rankButton, owner, [h] { h->ShowRank(); });
    // Read after hud.menuDrawer is assigned above; any earlier it would be null and the buttons
    // would not close the menu. The pointer is captured once, so a later change of hud.menuDrawer
    // does not reach these listeners.
    engine::ui::UiDrawer* menu = hud.menuDrawer.Get();
    Bind(parts.otherButtons[0], owner, [menu] {
        if (menu) menu->Close();
    });
    // The drawer closes before the restart, and the restart runs even when there is no drawer.
    Bind(parts.otherButtons[1], owner, [h, menu] {
        if (menu) menu->Close();
        h->RestartGame();
    });

    // The puzzle controller's scene references.
    game.inGameCam = engine::Ref<engine::Camera>(*parts.camera);
    for (size_t c = 0; c < 5; ++c)
        game.BrickTouchPannel[c] = RefTo(parts.pads[c]);
    game.t_brickPosition = RefTo(parts.board);
    // The limit is one step below the lowest height: -8.58 - 0.28 = -8.86. From rest at -3.04, the
    // twentieth step lands on -8.64, past -8.58 but still within the limit. kGameOverBottom allows
    // for the same extra step, so change the two together.
    game.f_lowestBrickPositionY = layout::kLowestBoardY - layout::kBoardStep;
    // These are the empty "Value" markers; each slot's picture is the image on the marker's
    // parent. Slot 0 is the larger one, 108 units against 84.
    for (size_t i = 0; i < 4; ++i)
        game.t_BrickPreviews[i] = RefTo(parts.previewSlots[i]);
    game.t_shootPosition = RefTo(parts.shootPosition);
    game.ingamePopupCanvas = RefTo(parts.popupCanvas);
    game.gameResultDrawer =
        RefTo(parts.gameResultDrawer ? &parts.gameResultDrawer->GetTransform() : nullptr);
    game.ObjPoolParent = RefTo(parts.poolParent);
    game.s_objectPoolTemplateName = kObjectPoolPrefab;

    // Popups under the popup canvas find the HUD through this.
    if (parts.popupCanvas) {
        // The link sits on the "Popups" container itself, the parent of the popups. Both object
        // fields get the HUD canvas object, which also holds the InGameUIManager.
        auto& link = parts.popupCanvas->GetGameObject().AddComponent<PopupCanvasManager>();
        link.inGameUIManagerObj = engine::Ref<engine::GameObject>(owner);
        link.inGameUIManager = engine::Ref<InGameUIManager>(hud);
        link.inGamePopupManagerObj = engine::Ref<engine::GameObject>(owner);
    }
}

}  // namespace scenes::ingame
