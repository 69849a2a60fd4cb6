/*
 * Sizes and places UI children in rows or columns, once per call of RebuildLayouts. Each canvas is
 * fitted first; then one walk lets content size fitters resize their boxes from the leaves up, and
 * a second lets layout groups place their children from the root down. Both walks rest on
 * preferred sizes, which are found recursively through nested groups. A shared count of live
 * groups and fitters lets the walks be skipped when there are none.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Live layout groups and content size fitters. Most screens have none, and then the per-frame
// layout pass has nothing to do beyond fitting the canvases: it skips walking their trees.
int g_liveLayoutDrivers = 0;

// The dynamic_cast also matches subclasses, so asking for Graphic finds an Image. The first live
// match in component order wins, and disabled components are passed over.
template <typename T>
T* LiveComponent(GameObject& object) {
    for (const auto& c : object.Components()) {
        auto* t = dynamic_cast<T*>(c.get());
        if (t && t->IsActiveAndEnabled()) return t;
    }
    return nullptr;
}

struct Child {
    RectTransform* rect;
    Vec2 size;      // the size it gets
    Vec2 flexible;  // its share weights of leftover room
};

// The children a group lays out: active, with a box, not opted out.
std::vector<Child> LayoutChildren(GameObject& object) {
    std::vector<Child> out;
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i).GetGameObject();
        if (!child.ActiveInHierarchy()) continue;
        auto* rect = child.GetComponent<RectTransform>();
        if (!rect) continue;
        LayoutElement* element = LiveComponent<LayoutElement>(child);
        if (element && element->ignoreLayout) continue;
        // A child without a LayoutElement has zero weights, so it takes leftover room only if the
        // group forces expansion.
        Vec2 flexible = element ? Vec2{element->flexibleWidth, element->flexibleHeight} : Vec2{};
        out.push_back({rect, {}, flexible});
    }
    return out;
}

// Lets one piece of code serve both directions: passing the vertical flag selects the main axis,
// and its negation the cross axis.
float& Axis(Vec2& v, bool y) {
    return y ? v.y : v.x;
}
float Axis(const Vec2& v, bool y) {
    return y ? v.y : v.x;
}

}  // namespace

// A live group outranks a graphic on the same object, and the current box size is the fallback. A
// LayoutElement then overrides each axis separately; a negative preference means unset, while 0 is
// a real size.
Vec2 PreferredSizeOf(GameObject& object) {
    Vec2 size;
    bool known = false;
    if (LayoutGroup* group = LiveComponent<LayoutGroup>(object)) {
        size = group->PreferredSize();
        known = true;
    } else if (Graphic* graphic = LiveComponent<Graphic>(object)) {
        size = graphic->PreferredSize();
        known = true;
    }
    if (!known) {
        auto* rect = object.GetComponent<RectTransform>();
        size = rect ? rect->Size() : Vec2{};
    }
    if (LayoutElement* element = LiveComponent<LayoutElement>(object)) {
        if (element->preferredWidth >= 0.0f) size.x = element->preferredWidth;
        if (element->preferredHeight >= 0.0f) size.y = element->preferredHeight;
    }
    return size;
}

// Adds sizes along the main axis and takes the largest across it. In a column with spacing 10 and
// no padding, children of 100 x 30 and 80 x 40 give 100 x 80. An axis the group does not control
// counts the child's current size instead of its preferred one.
Vec2 LayoutGroup::PreferredSize() const {
    const bool v = m_vertical;
    std::vector<Child> children = LayoutChildren(GetGameObject());
    float main = 0.0f, cross = 0.0f;
    const bool controlMain = v ? childControlHeight : childControlWidth;
    const bool controlCross = v ? childControlWidth : childControlHeight;
    for (const Child& c : children) {
        const Vec2 pref = PreferredSizeOf(c.rect->GetGameObject());
        const Vec2 current = c.rect->Size();
        main += Axis(controlMain ? pref : current, v);
        cross = std::max(cross, Axis(controlCross ? pref : current, !v));
    }
    // The size is unsigned, so the test also keeps an empty group from wrapping around at size() -
    // 1.
    if (children.size() > 1) main += spacing * float(children.size() - 1);
    const float padMain = v ? padding.top + padding.bottom : padding.left + padding.right;
    const float padCross = v ? padding.left + padding.right : padding.top + padding.bottom;
    return v ? Vec2{cross + padCross, main + padMain} : Vec2{main + padMain, cross + padCross};
}

void LayoutGroup::Arrange() {
    const bool v = m_vertical;
    auto* self = GetGameObject().GetComponent<RectTransform>();
    if (!self) return;
    std::vector<Child> children = LayoutChildren(GetGameObject());
    if (children.empty()) return;

    const Vec2 box = self->Size();
    const Vec2 inner{box.x - padding.left - padding.right, box.y - padding.top - padding.bottom};
    const bool controlMain = v ? childControlHeight : childControlWidth;
    const bool controlCross = v ? childControlWidth : childControlHeight;
    const bool expandMain = v ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = v ? childForceExpandWidth : childForceExpandHeight;

    // The early return above guarantees at least one child, so the subtraction cannot wrap.
    float total = spacing * float(children.size() - 1);
    float weights = 0.0f;
    for (Child& c : children) {
        const Vec2 pref = PreferredSizeOf(c.rect->GetGameObject());
        const Vec2 current = c.rect->Size();
        Axis(c.size, v) = controlMain ? Axis(pref, v) : Axis(current, v);
        if (controlCross) {
            Axis(c.size, !v) = expandCross ? Axis(inner, !v) : Axis(pref, !v);
        } else {
            Axis(c.size, !v) = Axis(current, !v);
        }
        total += Axis(c.size, v);
        // Children whose main size is not controlled add no weight, so they are never stretched
        // and the leftover goes to alignment.
        if (controlMain) {
            float& w = Axis(c.flexible, v);
            // Forced expansion raises the weight to at least 1 but keeps a larger one the child
            // asked for.
            if (expandMain) w = std::max(w, 1.0f);
            weights += w;
        }
    }
    float leftover = Axis(inner, v) - total;
    // With 300 units inside, sizes 50 and 100 and spacing 10, the leftover is 140. Weights 1 and 3
    // split it into 35 and 105, giving 85 and 205. When the children do not fit, nothing is
    // shrunk.
    if (leftover > 0.0f && weights > 0.0f) {
        for (Child& c : children)
            Axis(c.size, v) += leftover * Axis(c.flexible, v) / weights;
        // The room is used up, so alignment must not shift the children along the main axis as
        // well.
        leftover = 0.0f;
    }

    // Alignment: the row of the 3 x 3 grid is vertical, the column horizontal.
    const int a = static_cast<int>(childAlignment);
    const float alignX = (a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float alignY = (a / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
    // A negative leftover counts as 0, so children that are too long start at the padding and run
    // over the far end.
    float cursor =
        (v ? padding.top : padding.left) + std::max(0.0f, leftover) * (v ? alignY : alignX);
    for (Child& c : children) {
        RectTransform& r = *c.rect;
        const float crossRoom = Axis(inner, !v) - Axis(c.size, !v);
        const float crossStart =
            (v ? padding.left : padding.top) + crossRoom * (v ? alignX : alignY);
        // Offsets of the child's top-left corner from the parent's top-left corner (y down).
        const float left = v ? crossStart : cursor;
        const float top = v ? cursor : crossStart;
        // Both anchors sit on the parent's top-left corner, which makes the size delta the child's
        // full size and the position an offset from that corner.
        r.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        r.SetSizeDelta(c.size);
        const Vec2 pivot = r.Pivot();
        // The position refers to the pivot, with y up. A 100 x 40 child with a centred pivot at
        // left 10, top 20 goes to (60, -40).
        r.SetAnchoredPosition({left + pivot.x * c.size.x, -(top + (1.0f - pivot.y) * c.size.y)});
        cursor += Axis(c.size, v) + spacing;
    }
}

// The count stays right only while each enable is matched by one disable, here and in
// ContentSizeFitter.
void LayoutGroup::OnEnable() {
    ++g_liveLayoutDrivers;
}
void LayoutGroup::OnDisable() {
    --g_liveLayoutDrivers;
}
void ContentSizeFitter::OnEnable() {
    ++g_liveLayoutDrivers;
}
void ContentSizeFitter::OnDisable() {
    --g_liveLayoutDrivers;
}

// Reads the group or graphic directly, not through PreferredSizeOf, so a LayoutElement on the same
// object does not affect the fit. With neither present the box is left alone.
void ContentSizeFitter::Fit() {
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect) return;
    Vec2 preferred;
    if (LayoutGroup* group = LiveComponent<LayoutGroup>(GetGameObject())) {
        preferred = group->PreferredSize();
    } else if (Graphic* graphic = LiveComponent<Graphic>(GetGameObject())) {
        preferred = graphic->PreferredSize();
    } else {
        return;
    }
    Vec2 size = rect->Size();
    if (horizontalFit == FitMode::PreferredSize) size.x = preferred.x;
    if (verticalFit == FitMode::PreferredSize) size.y = preferred.y;
    rect->SetSize(size);
}

namespace {

// Children are fitted before their parent, because the parent's preferred size may be built from
// their current sizes.
void FitTree(GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        FitTree(t.GetChild(i).GetGameObject());
    if (ContentSizeFitter* fitter = LiveComponent<ContentSizeFitter>(object)) fitter->Fit();
}

// A group arranges its children before the walk goes into them, because arranging can resize a
// child whose own group then reads that size as its box.
void ArrangeTree(GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (LayoutGroup* group = LiveComponent<LayoutGroup>(object)) group->Arrange();
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        ArrangeTree(t.GetChild(i).GetGameObject());
}

}  // namespace

void RebuildLayouts() {
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        canvas->Fit();
        // Checked after Fit, so the canvases themselves are still fitted when no group or fitter
        // is live.
        if (g_liveLayoutDrivers <= 0) continue;
        // Sizes first, deepest content first, so a group sees its rows' final sizes; then the
        // groups place their children from the top down.
        FitTree(canvas->GetGameObject());
        ArrangeTree(canvas->GetGameObject());
    }
}

}  // namespace engine::ui
