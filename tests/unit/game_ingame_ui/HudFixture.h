#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameServices.h"
#include "PuzzleScene.h"
#include "app/HapticFeedback.h"
#include "board/BrickManager.h"
#include "board/CObjectPoolingManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "core/CDefine.h"
#include "core/CSingletonMono.h"
#include "core/StatisticsData.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ScreenScale.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiView.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "ingame_ui/InGamePopupManager.h"
#include "ingame_ui/InGamePopups.h"
#include "ingame_ui/InGameUIManager.h"
#include "ingame_ui/PopupCanvasManager.h"
#include "platform/AnalyticsSdk.h"
#include "platform/DataFolder.h"
#include "platform/DesktopAnalyticsSdk.h"

namespace hud_test {

namespace ui = engine::ui;

inline constexpr float kFrame = 1.0f / 60.0f;

// Popups of later screens the HUD opens by name: registered as empty panels so a test sees them
// appear.
inline const std::vector<std::string> kOtherPopups{
    "Popup - ItemPurchase", "Popup - PreviewProcessPopup", "Popup - Get_Gift",
    "Popup - InGameShop",   "Popup - InGameNoVideoAds",    "Popup - Ads_256_Building",
    "Popup - Ads_Get_Gift", "Popup - New_Building"};

// The puzzle scene as the game builds it (tests/support/PuzzleScene), without its control
// handlers. It is registered as "InGameScene" and loaded through the scene manager, so
// restarting really reloads it. Every test runs on a fresh in-memory preference store with the
// tutorial finished.
class HudTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_services.Install();
        engine::Clock::Set({2024, 3, 9, 10, 0, 0});
        HapticFeedback::SetMotor([this](HapticFeedback::e_HapticPulse p) { pulses.push_back(p); });
        engine::ScreenScale::SetOutputSize(540, 960);
        ResetStatics();

        ui::PopupManager::ClearRegistrations();
        ingame_popups::RegisterInGamePopups();
        for (const std::string& name : kOtherPopups)
            RegisterEmptyPopup(name);

        m_engine = std::make_unique<engine::Engine>();
        m_engine->Scenes().RegisterScene(CDefine::InGameSceneName, [](engine::Scene& scene) {
            testsupport::puzzle::BuildScene(scene);
        });
        StatisticsData::SetTutorialProgressCount(36);
    }

    void TearDown() override {
        m_engine.reset();
        ui::PopupManager::ClearRegistrations();
        ResetStatics();
        HapticFeedback::SetMotor({});
        engine::Clock::Reset();
        m_services.Remove();
    }

    static void ResetStatics() {
        InGameUIManager::InitItemTouch();
        InGameUIManager::i_drawerCounter = 0;
        InGameUIManager::b_continuePopupOccured = false;
        InGameManager::b_isGameOvered = false;
        ui::PopupManager::ResetState();
        CSingletonMono<InGameUIManager>::Forget();
        CSingletonMono<InGameManager>::Forget();
    }

    static void RegisterEmptyPopup(const std::string& name) {
        ui::PopupManager::Register(
            name, [](engine::Scene & s, engine::Transform * parent) -> auto& {
                engine::GameObject& root = s.CreateObject("Root", parent);
                engine::GameObject& panel = s.CreateObject("Panel", &root.GetTransform());
                ui::RectTransform::Of(panel).SetSize(600, 400);
                panel.AddComponent<ui::Image>();
                return root;
            });
    }

    // Loads the puzzle scene and runs it until the controller holds a waiting brick (so nothing
    // is moving) on an empty board, with the 256-brick offer of a fresh game declined.
    void LoadPuzzle() {
        m_engine->Scenes().LoadScene(CDefine::InGameSceneName, engine::LoadSceneMode::Additive);
        Frames(1);
        ASSERT_NE(Hud(), nullptr);
        ASSERT_NE(Controller(), nullptr);
        for (int frame = 0; frame < 600 && !Controller()->b_loadedNewBrick; ++frame)
            Frames(1);
        ASSERT_TRUE(Controller()->b_loadedNewBrick) << "no waiting brick after 10 s";
        // A fresh game after the tutorial offers a 256 brick half a second after its first brick.
        Seconds(0.6f);
        if (Visible(CDefine::AD_WITH256_BUILDING_POPUP)) {
            ui::PopupManager::HidePopup(CDefine::AD_WITH256_BUILDING_POPUP);
            Seconds(0.5f);
        }
        ASSERT_TRUE(ui::PopupManager::Queue().empty());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            m_engine->Step(kFrame);
    }
    void Seconds(float s) { m_engine->Advance(s, kFrame); }
    // A tap as the player does it on the centre of a UI element: press one frame, release the
    // next.
    void TapOn(const ui::Button& button) {
        const engine::Rect r = ui::RectTransform::Of(button.GetGameObject()).ScreenRect();
        const engine::Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        m_engine->GetInput().InjectPointerDown(at);
        m_engine->Step(kFrame);
        m_engine->GetInput().InjectPointerUp(at);
        m_engine->Step(kFrame);
    }

    InGameUIManager* Hud() const { return engine::FindObjectOfType<InGameUIManager>(); }
    InGameManager* Controller() const { return engine::FindObjectOfType<InGameManager>(); }
    ui::Button& Item(e_ItemType kind) const {
        return *Hud()->ItemButtons[static_cast<size_t>(static_cast<int>(kind) - 1)];
    }
    static bool Visible(const std::string& popup) { return ui::PopupManager::IsVisible(popup); }
    int PrefInt(const std::string& key, int fallback = -999) const {
        return store.GetInt(key, fallback);
    }
    // Puts a resting brick value into a cell (the board model only; no art).
    static void PutBrick(int index, int value) { InGameData::SetCell(index, value, nullptr); }
    // Puts a resting brick of the game's pool into a cell of the scene's board.
    void PutBrickObject(int index, int value) {
        testsupport::puzzle::PutBrick(*CObjectPoolingManager::instance(),
                                      *Controller()->t_brickPosition, index, value);
    }
    static bool ColliderOn(int index) {
        engine::GameObject* brick = InGameData::GetBrickObjectAtIndex(index);
        auto* collider = brick ? brick->GetComponent<engine::BoxCollider2D>() : nullptr;
        return collider && collider->IsEnabled();
    }

    GameServices m_services;
    engine::PreferenceStore& store = m_services.store;
    std::vector<HapticFeedback::e_HapticPulse> pulses;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace hud_test
