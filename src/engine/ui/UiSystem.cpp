#include "engine/ui/UiSystem.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiRenderer.h"

namespace engine::ui {

namespace {

// UI overlays draw after any other overlay pass of lower order.
constexpr int kOverlayPassOrder = 100;

struct Installation {
    // Shared with the hooks the engine owns: it expires when that engine (and its hooks) goes, so
    // a new engine at the same address is still recognised as new.
    std::weak_ptr<int> token;
    EventSystem events;
};

Installation& State() {
    static Installation installation;
    return installation;
}

}  // namespace

void UiSystem::EnsureInstalled() {
    // The overlay pass is process-wide and draws whatever canvases the running engine has.
    static const bool overlayPass = [] {
        RenderPipeline::AddOverlayPass(
            [](RenderDevice& device) { UiRenderer::DrawOverlays(device); }, kOverlayPassOrder);
        return true;
    }();
    (void)overlayPass;
    Engine* engine = Engine::Current();
    if (!engine || !State().token.expired()) return;
    auto token = std::make_shared<int>(0);
    State().token = token;
    State().events.Reset();
    PopupManager::ResetState();
    engine->AddFrameHook(FramePhase::AfterInput, [token] { UiSystem::AfterInput(); });
    engine->AddFrameHook(FramePhase::AfterLateUpdate, [token] { UiSystem::AfterLateUpdate(); });
    Input::SetPointerOverUiHook([token](Vec2 screen) { return UiRaycaster::IsOverUi(screen); });
}

EventSystem& UiSystem::Events() {
    return State().events;
}

void UiSystem::AfterInput() {
    RebuildLayouts();
    State().events.Process();
    if (Input::GetKeyDown(Key::Escape)) PopupManager::HandleBackKey();
}

void UiSystem::AfterLateUpdate() {
    PopupManager::Update();
    RebuildLayouts();
}

}  // namespace engine::ui
