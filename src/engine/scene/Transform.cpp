/*
 * Keeps the transform tree: local position, rotation in degrees and scale, with a world transform
 * cached per node. Local setters store a value and mark the subtree dirty; World recomputes a
 * dirty node from its parent when someone asks. World setters convert into the parent's space and
 * then use the local setters. Ownership and sibling order are one list, held by the parent or, for
 * a root, by the scene, so reparenting and reordering move the owning pointer.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

Transform::Transform(GameObject& owner) : m_owner(owner) {}

// Children die with their parent: the unique_ptrs in m_children free the subtree.
Transform::~Transform() = default;

const Lifetime& Transform::GetLifetime() const {
    // Forwarded to the owner, so a Ref to a transform expires together with its object.
    return m_owner.GetLifetime();
}
bool Transform::IsDestroying() const {
    return m_owner.IsDestroying();
}

void Transform::SetLocalPosition(Vec3 p) {
    m_localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    m_localRotation = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    m_localScale = s;
    MarkDirty();
}

// A dirty node always has dirty descendants (a node is cleaned only after its parent), so the walk
// can stop at the first node that is already dirty.
void Transform::MarkDirty() {
    if (m_dirty) return;
    m_dirty = true;
    for (auto& child : m_children)
        child->GetTransform().MarkDirty();
}

const Transform::Affine& Transform::World() const {
    if (!m_dirty) return m_world;
    const float r = m_localRotation * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    Affine local;
    // (a, b) is where the local x axis ends up and (c, d) the y axis, scale first and rotation
    // after. With 90 degrees and scale (2, 1), a is about 0, b 2, c -1 and d 0, so the point (1,
    // 0) lands on (0, 2).
    local.a = cs * m_localScale.x;
    local.b = sn * m_localScale.x;
    local.c = -sn * m_localScale.y;
    local.d = cs * m_localScale.y;
    local.tx = m_localPosition.x;
    local.ty = m_localPosition.y;
    local.tz = m_localPosition.z;
    local.sz = m_localScale.z;
    if (m_parent == nullptr) {
        m_world = local;
        m_worldRotation = m_localRotation;
        m_lossyScale = m_localScale;
    } else {
        // The recursion cleans the parent first. This keeps the rule MarkDirty depends on, and
        // makes the parent's m_worldRotation and m_lossyScale current for the lines below.
        const Affine& p = m_parent->World();
        m_world.a = p.a * local.a + p.c * local.b;
        m_world.b = p.b * local.a + p.d * local.b;
        m_world.c = p.a * local.c + p.c * local.d;
        m_world.d = p.b * local.c + p.d * local.d;
        // The child's offset is turned and scaled by the parent before the parent's position is
        // added: a parent at (10, 0) turned by 90 degrees puts a child at (3, 0) on (10, 3). Depth
        // has no part in the rotation, only in scale and offset.
        m_world.tx = p.a * local.tx + p.c * local.ty + p.tx;
        m_world.ty = p.b * local.tx + p.d * local.ty + p.ty;
        m_world.tz = p.tz + p.sz * local.tz;
        m_world.sz = p.sz * local.sz;
        m_worldRotation = m_parent->m_worldRotation + m_localRotation;
        const Vec3 ps = m_parent->m_lossyScale;
        // A plain product per axis that ignores rotation. A child turned by 90 degrees under a
        // parent scaled (2, 1) reports (2, 1), though its x axis really has length 1 in the world.
        m_lossyScale = {ps.x * m_localScale.x, ps.y * m_localScale.y, ps.z * m_localScale.z};
    }
    m_dirty = false;
    return m_world;
}

Vec3 Transform::WorldPosition() const {
    const Affine& w = World();
    return {w.tx, w.ty, w.tz};
}

void Transform::SetWorldPosition(Vec3 p) {
    // For a parent at x 10 with scale 2 and no rotation, world x 14 becomes local x 2.
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

float Transform::WorldRotation() const {
    // Called only to refresh the cache that holds the rotation.
    World();
    return m_worldRotation;
}

void Transform::SetWorldRotation(float degrees) {
    // Angles are subtracted without wrapping: 10 under a parent at 350 is stored as -340.
    SetLocalRotation(m_parent ? degrees - m_parent->WorldRotation() : degrees);
}

Vec3 Transform::LossyScale() const {
    World();
    return m_lossyScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return World().Apply(local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Affine& w = World();
    // The inverse of the 2x2 part divides by its determinant, which is zero once either plane axis
    // has zero scale.
    const float det = w.a * w.d - w.b * w.c;
    const float x = world.x - w.tx, y = world.y - w.ty;
    // A zero scale collapses the plane; answer the origin rather than infinities.
    const float lx = det != 0.0f ? (w.d * x - w.c * y) / det : 0.0f;
    const float ly = det != 0.0f ? (-w.b * x + w.a * y) / det : 0.0f;
    const float lz = w.sz != 0.0f ? (world.z - w.tz) / w.sz : 0.0f;
    return {lx, ly, lz};
}

std::vector<std::unique_ptr<GameObject>>& Transform::OwningList() const {
    // The answer follows m_parent, so SetParent has to fetch the old list before it changes that
    // field.
    return m_parent ? m_parent->m_children : m_owner.GetScene().m_roots;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // IsChildOf counts the transform itself, so parenting to itself is refused here too. A cycle
    // would make World and Root run without end.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        log::Error("cannot parent '{}' under its own descendant '{}'", m_owner.GetName(),
                   parent->GetGameObject().GetName());
        return;
    }
    // Read before relinking, because World goes through m_parent. They are used only when
    // worldPositionStays is set; otherwise the local values stay and the object moves with its new
    // parent.
    const Vec3 worldPos = WorldPosition();
    const float worldRot = WorldRotation();
    const Vec3 worldScale = LossyScale();

    auto& from = OwningList();
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &m_owner; });
    // Ownership is held here while the list changes; erasing the entry with the pointer still in
    // it would destroy the object and this transform.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    Scene& oldScene = m_owner.GetScene();
    // Without a parent the object becomes a root of the scene it is already in.
    Scene& newScene = parent ? parent->GetGameObject().GetScene() : oldScene;
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(std::move(self));
    } else {
        newScene.m_roots.push_back(std::move(self));
    }
    if (&newScene != &oldScene) oldScene.Manager().MoveTree(m_owner, newScene);

    m_dirty = false;  // force the walk below to reach every descendant
    MarkDirty();
    if (worldPositionStays) {
        SetWorldPosition(worldPos);
        SetWorldRotation(worldRot);
        if (parent) {
            const Vec3 ps = parent->LossyScale();
            // World scale 6 under a parent scale of 2 gives local 3. Under a zero scale no local
            // value can restore the old size, so the world value is kept as it is.
            auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
            SetLocalScale(
                {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        } else {
            SetLocalScale(worldScale);
        }
    }

    // Still the value from under the old parent, so the comparison below refreshes the tree only
    // if the move switched the object on or off.
    const bool wasActive = m_owner.ActiveInHierarchy();
    m_owner.UpdateActiveInHierarchy();
    if (wasActive != m_owner.ActiveInHierarchy()) newScene.Manager().RefreshTree(m_owner);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so each one counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->m_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::GetChild(int i) const {
    // No range check: i must be in [0, ChildCount()).
    return m_children[static_cast<size_t>(i)]->GetTransform();
}

int Transform::GetSiblingIndex() const {
    const auto& list = OwningList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &m_owner) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int i) {
    auto& list = OwningList();
    const int from = GetSiblingIndex();
    // In a list of 4, an index of 9 becomes 3 and -1 becomes 0. The list contains this object, so
    // the upper bound is at least 0.
    const int to = std::clamp(i, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The index is the final position, counted with the object already taken out: moving A to 2 in
    // A B C D leaves B C D, then gives B C A D.
    list.insert(list.begin() + to, std::move(self));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(OwningList().size()) - 1);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        // Inactive children match as well, and the first of several with the same name is taken.
        for (const auto& child : at->m_children) {
            if (child->GetName() == name) {
                next = &child->GetTransform();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
    }
    // Still at the start only if the path was empty, which answers null and not this transform.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

}  // namespace engine
