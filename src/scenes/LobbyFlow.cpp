/*
 * Creates a parentless object carrying a GameDataManager and returns the component for the caller
 * to wire.
 */
#include "scenes/LobbyFlow.h"

#include "core/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace scenes {

GameDataManager& AttachGameDataManager(engine::Scene& scene) {
    return scene.CreateObject("GameDataManager").AddComponent<GameDataManager>();
}

}  // namespace scenes
