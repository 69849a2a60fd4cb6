#pragma once

#include "engine/scene/Behaviour.h"

namespace engine::ui {

class RectTransform;

// Clips everything below its object to the object's box on screen (a scroll view's viewport):
// nothing draws outside it and the UI ray cast hits nothing outside it. The clip is the box's
// screen bounds, so it is exact for boxes that are not turned.
class RectMask2D final : public Behaviour {
  public:
    RectMask2D();
    ~RectMask2D() override;
    RectTransform& Rect() const { return *m_rect; }

  private:
    RectTransform* m_rect;
};

}  // namespace engine::ui
