/*
 * Registers a callback that looks the loading screen up afresh on every query, so no pointer is
 * kept after the screen has gone. A screen already being destroyed counts as absent.
 */
#include "app/AppControlState.h"

#include "app/SceneLoadingManager.h"
#include "engine/control/ControlServer.h"
#include "engine/scene/SceneManager.h"

void AppControlState::Register() {
    using Json = engine::ControlServer::Json;
    engine::ControlServer::AddStateField("loading", [] {
        auto* loading = engine::FindObjectOfType<SceneLoadingManager>();
        if (!loading || loading->IsDestroying()) return Json(nullptr);
        const bool back = loading->LoadingType() == e_LoadingType::MainSceneLoading;
        Json tip = loading->TipIndex() >= 0 ? Json(loading->TipIndex()) : Json(nullptr);
        return Json{{"way", back ? "back" : "in"}, {"tip", tip}};
    });
}
