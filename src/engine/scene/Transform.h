#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/util/Lifetime.h"
#include "engine/util/Math.h"

namespace engine {

class GameObject;
class Scene;

// The place of a GameObject in its tree: local position, rotation (degrees about z) and scale
// relative to the parent, and the ordered children (sibling order is draw order in UI). A
// Transform owns its children's GameObjects; a root object is owned by its Scene; re-parenting
// moves ownership. World values are 2D affine (z carried along) and cached until something above
// changes, so reading them every frame is cheap.
class Transform {
  public:
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // The object this transform belongs to (it lives exactly as long).
    GameObject& GetGameObject() const { return m_owner; }
    // The owning object's lifetime, so Ref<Transform> reads null with its object.
    const Lifetime& GetLifetime() const;
    bool IsDestroying() const;

    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p);
    // Rotation about z in degrees, counter-clockwise.
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s);

    // Position in world space (the scene's units, y up).
    Vec3 WorldPosition() const;
    // Moves the object so that its world position becomes p (the local position is solved).
    void SetWorldPosition(Vec3 p);
    // Sum of the rotations up the tree, degrees.
    float WorldRotation() const;
    // Sets the local rotation so that the world rotation becomes the given one.
    void SetWorldRotation(float degrees);
    // Product of the scales up the tree, axis by axis (rotation ignored, as a "lossy" scale).
    Vec3 LossyScale() const;

    // A point of this transform's local space in world space.
    Vec3 TransformPoint(Vec3 local) const;
    // A world point in this transform's local space.
    Vec3 InverseTransformPoint(Vec3 world) const;

    // The parent, or null for a root object.
    Transform* Parent() const { return m_parent; }
    // Moves this object under a new parent (null: to the root of the parent's scene), appended
    // as the last child. worldPositionStays keeps the world position, rotation and scale. A
    // parent in another scene moves the whole subtree into that scene. Refused (logged) when the
    // new parent is this transform or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // The topmost ancestor (this one when it is a root).
    Transform& Root();
    // True when ancestor is this transform or above it.
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(m_children.size()); }
    // The i-th child in sibling order; i must be in [0, ChildCount()).
    Transform& GetChild(int i) const;
    // Index among the siblings (the scene's roots for a root object).
    int GetSiblingIndex() const;
    // Moves this transform to index i among its siblings (clamped); later siblings draw on top.
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A descendant by child name or by "a/b/c" path of names, inactive ones included; null when
    // there is none. The first matching child in sibling order wins at each step.
    Transform* Find(std::string_view path) const;

  private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0,
              ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
        float tz = 0, sz = 1;
        Vec3 Apply(Vec3 p) const {
            return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, tz + sz * p.z};
        }
    };
    explicit Transform(GameObject& owner);
    void MarkDirty();
    const Affine& World() const;
    // The vector that owns this object's unique_ptr: the parent's children or the scene's roots.
    std::vector<std::unique_ptr<GameObject>>& OwningList() const;

    GameObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    Vec3 m_localPosition;
    float m_localRotation = 0.0f;
    Vec3 m_localScale{1.0f, 1.0f, 1.0f};
    mutable Affine m_world;
    mutable float m_worldRotation = 0.0f;
    mutable Vec3 m_lossyScale{1.0f, 1.0f, 1.0f};
    mutable bool m_dirty = true;
};

}  // namespace engine
