#include "engine/scene/Component.h"

#include <cstdlib>

#include "engine/scene/GameObject.h"
#include "engine/util/Log.h"

namespace engine {

Component::Component() : m_gameObject(GameObject::s_constructing) {
    if (m_gameObject == nullptr) {
        // A component outside an object could never be reached or destroyed safely.
        log::Error("a component was constructed outside GameObject::AddComponent");
        std::abort();
    }
}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_gameObject->GetTransform();
}

}  // namespace engine
