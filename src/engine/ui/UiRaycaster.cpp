#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Collects the hits of one canvas tree in draw order.
void CollectHits(GameObject& object, Vec2 screen, bool blocks, std::vector<Graphic*>& hits) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components()) {
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->IsEnabled()) {
            blocks = group->IgnoreParentGroups() ? group->BlocksRaycasts()
                                                 : blocks && group->BlocksRaycasts();
        } else if (auto* mask = dynamic_cast<RectMask2D*>(c.get());
                   mask && mask->IsActiveAndEnabled()) {
            // Nothing below a mask is hit outside it.
            if (!mask->Rect().ScreenRect().Contains(screen)) return;
        }
    }
    if (blocks) {
        for (const auto& c : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
            Vec2 local;
            if (graphic->Rect().ScreenToLocal(screen, local) && graphic->HitsLocalPoint(local))
                hits.push_back(graphic);
        }
    }
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        CollectHits(t.GetChild(i).GetGameObject(), screen, blocks, hits);
    }
}

}  // namespace

std::vector<Graphic*> UiRaycaster::RaycastAll(Vec2 screen) {
    std::vector<Graphic*> out;
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->Fit();
        std::vector<Graphic*> hits;
        CollectHits((*it)->GetGameObject(), screen, true, hits);
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
    return out;
}

Graphic* UiRaycaster::Raycast(Vec2 screen) {
    std::vector<Graphic*> all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine::ui
