#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/util/Math.h"

namespace engine {

class Physics2D;
class Rigidbody2D;

// An axis-aligned box in the object's plane, for trigger messages and point queries. Its world
// box is centred at the transform's world position plus offset × lossy scale, sized size × |lossy
// scale|; rotation is ignored. Only enabled colliders on objects active in the hierarchy take part.
class BoxCollider2D : public Component {
  public:
    BoxCollider2D();
    ~BoxCollider2D() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger) { m_isTrigger = trigger; }
    bool IsEnabled() const { return m_enabled; }
    // A disabled collider is ignored by queries and ends its trigger contacts (exit messages).
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset) { m_offset = offset; }
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size) { m_size = size; }

    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // The world-space box (lower-left corner and size).
    Rect WorldBounds() const;
    // The body on this object or the nearest ancestor, or null.
    Rigidbody2D* AttachedRigidbody() const;
    // Order of creation, for stable results.
    std::uint64_t Serial() const { return m_serial; }

  private:
    bool m_isTrigger = false;
    bool m_enabled = true;
    Vec2 m_offset;
    Vec2 m_size{1.0f, 1.0f};
    std::uint64_t m_serial;
    Physics2D* m_world;  // the world it registered with, which outlives it
};

}  // namespace engine
