#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class InGameUIManager;

// Sits on the canvas that hosts the puzzle's popups and lets a popup find the HUD: a popup under
// this canvas takes the `inGameUIManager` of the nearest PopupCanvasManager above it
// (PopupCanvasManager::FindHud). Popups themselves are built under the engine's PopupCanvas, so
// this component goes on the same object as that PopupCanvas (or on one of its ancestors).
class PopupCanvasManager : public engine::Behaviour {
  public:
    // The scene object tagged this way carries the HUD (InGameUIManager).
    static constexpr const char* kHudTag = "InGameUIManager";

    // Set by the scene, or filled when the component is created from the object tagged
    // "InGameUIManager".
    engine::Ref<engine::GameObject> inGameUIManagerObj;
    engine::Ref<InGameUIManager> inGameUIManager;
    // The object that carries the popup entry; InGamePopupManager is static, so this is only the
    // object, kept for the scene's wiring.
    engine::Ref<engine::GameObject> inGamePopupManagerObj;

    // Fills each missing reference from the object tagged "InGameUIManager".
    void Awake() override;

    // The HUD of the nearest PopupCanvasManager at or above `from` (including inactive ones);
    // when there is none, the scene's HUD found by its tag or type. Null when the puzzle scene has
    // no HUD. Owned by its scene.
    static InGameUIManager* FindHud(const engine::Transform& from);

  private:
    // Fills inGameUIManagerObj / inGameUIManager when they are unset.
    void FindReferences();
};
