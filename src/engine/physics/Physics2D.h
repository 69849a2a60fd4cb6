#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/util/Math.h"

namespace engine {

class BoxCollider2D;

// The minimal 2D physics world, owned by the Engine and installed for its lifetime: box colliders,
// point queries and trigger contacts.
//
// Trigger contacts follow few fixed rules, so a game's area checks need no filtering of their
// own: a pair of colliders is
// in contact while both are active and enabled, their boxes overlap (boxes that just touch count),
// at least one is a trigger and at least one has an attached Rigidbody2D (kinematic or not); two
// colliders without a body never touch. Each fixed step finds the contacts (sort and sweep along
// x), then delivers the messages as lists after the pass: OnTriggerEnter2D for new pairs,
// OnTriggerStay2D for continuing ones, OnTriggerExit2D for pairs that ended while both colliders
// still exist (moved apart, disabled or deactivated; a destroyed collider ends its contacts
// silently), to the live behaviours of both colliders' objects (and of the body's object when that
// is another one).
class Physics2D {
  public:
    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The installed world (the running Engine's), or null.
    static Physics2D* Current();
    static void Install(Physics2D* physics);

    // The top collider at a world point (smallest world z first, then the newest), or null.
    // layerMask selects object layers (bit 1 << layer); every layer by default.
    static BoxCollider2D* OverlapPoint(Vec2 world, std::uint32_t layerMask = ~0u);
    // Every collider at a world point, top first.
    static std::vector<BoxCollider2D*> OverlapPointAll(Vec2 world, std::uint32_t layerMask = ~0u);
    // A ray of zero length at a point: the same as OverlapPoint.
    static BoxCollider2D* RaycastPoint(Vec2 world, std::uint32_t layerMask = ~0u) {
        return OverlapPoint(world, layerMask);
    }

    // ---- The engine's side ----
    // One fixed step: finds the contacts, then delivers the trigger messages.
    void Step();
    void Add(BoxCollider2D& collider);
    void Remove(BoxCollider2D& collider);
    int ColliderCount() const { return static_cast<int>(m_colliders.size()); }
    // Pairs in contact after the last step.
    int ContactCount() const { return static_cast<int>(m_contacts.size()); }
    std::vector<BoxCollider2D*> QueryPoint(Vec2 world, std::uint32_t layerMask) const;

  private:
    struct Contact {
        Ref<BoxCollider2D> a, b;  // a has the lower serial
        std::uint64_t sa, sb;
        bool operator<(const Contact& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
    };
    std::vector<BoxCollider2D*> m_colliders;  // in creation order
    std::vector<Contact> m_contacts;          // sorted by serials
};

}  // namespace engine
