/*
 * Registers the mask for its object while it lives, and gives that object a RectTransform when it
 * has none.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RaycastRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectMask2D::RectMask2D() : m_rect(&RectTransform::Of(GetGameObject())) {
    RaycastRegistry::Add(GetGameObject(), *this);
}

RectMask2D::~RectMask2D() {
    RaycastRegistry::Remove(GetGameObject(), *this);
}

}  // namespace engine::ui
