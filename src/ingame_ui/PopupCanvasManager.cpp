/*
 * Finds the HUD for popups: references are filled at Awake and retried on each lookup, which tries
 * the canvases above the popup, then the tag, then the type.
 */
#include "ingame_ui/PopupCanvasManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "ingame_ui/InGameUIManager.h"

void PopupCanvasManager::Awake() {
    FindReferences();
}

void PopupCanvasManager::FindReferences() {
    // Fills only what is unset, so wiring from the scene wins; the object comes first because the
    // component is read from it.
    if (!inGameUIManagerObj) {
        inGameUIManagerObj = engine::GameObject::FindWithTag(kHudTag);
    }
    if (!inGameUIManager && inGameUIManagerObj) {
        inGameUIManager = inGameUIManagerObj->GetComponent<InGameUIManager>();
    }
    if (!inGamePopupManagerObj) inGamePopupManagerObj = inGameUIManagerObj;
}

InGameUIManager* PopupCanvasManager::FindHud(const engine::Transform& from) {
    for (const engine::Transform* t = &from; t != nullptr; t = t->Parent()) {
        if (auto* canvas = t->GetGameObject().GetComponent<PopupCanvasManager>()) {
            // A canvas built after the HUD woke may not have found it yet.
            canvas->FindReferences();
            // A canvas with no HUD does not end the search; the climb goes on to the next
            // ancestor.
            if (InGameUIManager* hud = canvas->inGameUIManager.Get()) return hud;
        }
    }
    if (engine::GameObject* tagged = engine::GameObject::FindWithTag(kHudTag)) {
        if (auto* hud = tagged->GetComponent<InGameUIManager>()) return hud;
    }
    return engine::FindObjectOfType<InGameUIManager>();
}
