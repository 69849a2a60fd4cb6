/*
 * Turns a destroy request into an entry in the queue of the scene's manager, leaving the object
 * intact until that queue is processed.
 */
#include "engine/scene/Object.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void Object::Destroy() {
    // QueueDestroy sets the flag, so repeated calls queue nothing more.
    if (m_destroying || !m_lifetime.Alive()) return;
    Scene* scene = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(this)) {
        scene = &go->GetScene();
    } else if (auto* c = dynamic_cast<Component*>(this)) {
        scene = &c->GetGameObject().GetScene();
    }
    if (scene != nullptr) scene->Manager().QueueDestroy(*this);
}

}  // namespace engine
