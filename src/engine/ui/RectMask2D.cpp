#include "engine/ui/RectMask2D.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectMask2D::RectMask2D() : m_rect(&RectTransform::Of(GetGameObject())) {}

}  // namespace engine::ui
