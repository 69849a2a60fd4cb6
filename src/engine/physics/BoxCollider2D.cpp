/*
 * Registers each collider with the physics world current at its creation, leaves that same world
 * on destruction even if another is current by then, and works out the box from the transform at
 * each call.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
std::uint64_t g_nextSerial = 1;
}

BoxCollider2D::BoxCollider2D() : m_serial(g_nextSerial++), m_world(Physics2D::Current()) {
    if (m_world) m_world->Add(*this);
}

BoxCollider2D::~BoxCollider2D() {
    if (m_world) m_world->Remove(*this);
}

bool BoxCollider2D::IsActiveAndEnabled() const {
    return m_enabled && GetLifetime().Alive() && GetGameObject().ActiveInHierarchy();
}

Rect BoxCollider2D::WorldBounds() const {
    const Transform& t = GetTransform();
    const Vec3 p = t.WorldPosition();
    const Vec3 s = t.LossyScale();
    // The size takes the scale without its sign, the offset keeps it: with x scale -2, width 1 and
    // offset 0.5, the box is 2 wide and centred 1 to the left.
    const float w = m_size.x * std::fabs(s.x), h = m_size.y * std::fabs(s.y);
    const float cx = p.x + m_offset.x * s.x, cy = p.y + m_offset.y * s.y;
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

Rigidbody2D* BoxCollider2D::AttachedRigidbody() const {
    return GetComponentInParent<Rigidbody2D>(true);
}

}  // namespace engine
