#pragma once

#include "engine/scene/Component.h"

namespace engine {

// A body for the object's colliders (and those of its children without a body of their own).
// There is no dynamics: a body only makes its colliders take part in trigger contacts, which need
// at least one body in each pair. Kinematic by default, the only kind the game uses.
class Rigidbody2D : public Component {
  public:
    bool IsKinematic() const { return m_kinematic; }
    void SetKinematic(bool kinematic) { m_kinematic = kinematic; }

  private:
    bool m_kinematic = true;
};

}  // namespace engine
