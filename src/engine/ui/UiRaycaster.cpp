#include "engine/ui/UiRaycaster.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastRegistry.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Design notes. The walk visits a canvas tree in the reverse of its drawing order: an object's
// children from the last to the first, each with its own children first, and then the object's
// own graphics from the last component to the first. So the first graphic found is the topmost,
// and a single-hit cast stops there. Groups and masks are read on the way down, before an
// object's branch is entered, from the registry the three kinds keep of themselves (no scan or
// cast of an object's components).

namespace {

// Applies an object's group and mask; false when nothing below the object can be hit.
bool Enter(const RaycastRegistry::Node* node, Vec2 screen, bool& blocks) {
    if (!node) return true;
    if (CanvasGroup* group = node->group; group && group->IsEnabled())
        blocks = group->IgnoreParentGroups() ? group->BlocksRaycasts()
                                             : blocks && group->BlocksRaycasts();
    // Nothing below a mask is hit outside it.
    if (RectMask2D* mask = node->mask; mask && mask->IsActiveAndEnabled())
        return mask->Rect().ScreenRect().Contains(screen);
    return true;
}

bool Hits(Graphic& graphic, Vec2 screen) {
    if (!graphic.RaycastTarget() || !graphic.IsActiveAndEnabled()) return false;
    Vec2 local;
    return graphic.Rect().ScreenToLocal(screen, local) && graphic.HitsLocalPoint(local);
}

// Every hit of a branch, topmost first; with `firstOnly` it stops at the first.
bool Collect(GameObject& object, Vec2 screen, bool blocks, bool firstOnly,
             std::vector<Graphic*>& hits) {
    if (!object.ActiveInHierarchy()) return false;
    const RaycastRegistry::Node* node = RaycastRegistry::Find(object);
    if (!Enter(node, screen, blocks)) return false;
    Transform& t = object.GetTransform();
    for (int i = t.ChildCount() - 1; i >= 0; --i) {
        if (Collect(t.GetChild(i).GetGameObject(), screen, blocks, firstOnly, hits) && firstOnly)
            return true;
    }
    if (!blocks || !node) return !hits.empty();
    for (auto it = node->graphics.rbegin(); it != node->graphics.rend(); ++it) {
        if (!Hits(**it, screen)) continue;
        hits.push_back(*it);
        if (firstOnly) return true;
    }
    return !hits.empty();
}

std::vector<Graphic*> Cast(Vec2 screen, bool firstOnly) {
    std::vector<Graphic*> hits;
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->Fit();
        if (Collect((*it)->GetGameObject(), screen, true, firstOnly, hits) && firstOnly) break;
    }
    return hits;
}

}  // namespace

std::vector<Graphic*> UiRaycaster::RaycastAll(Vec2 screen) {
    return Cast(screen, false);
}

Graphic* UiRaycaster::Raycast(Vec2 screen) {
    std::vector<Graphic*> first = Cast(screen, true);
    return first.empty() ? nullptr : first.front();
}

}  // namespace engine::ui
