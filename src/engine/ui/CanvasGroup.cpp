/*
 * Combines the groups on an object and its ancestors into one alpha and two switches, walking up
 * the parents at each call, so a changed group shows at the next query without any notification.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RaycastRegistry.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect effect;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->IsEnabled()) continue;
            // Nested alphas of 0.5 and 0.5 give 0.25, while one false switch anywhere on the way
            // up stays false.
            effect.alpha *= group->m_alpha;
            effect.interactable = effect.interactable && group->m_interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->m_blocksRaycasts;
            // Returns only after this group's own values are merged, so just the groups further up
            // are cut off.
            if (group->m_ignoreParentGroups) return effect;
        }
    }
    return effect;
}

CanvasGroup::CanvasGroup() {
    RaycastRegistry::Add(GetGameObject(), *this);
}

CanvasGroup::~CanvasGroup() {
    RaycastRegistry::Remove(GetGameObject(), *this);
}

CanvasGroup& CanvasGroup::Of(GameObject& object) {
    if (auto* g = object.GetComponent<CanvasGroup>()) return *g;
    return object.AddComponent<CanvasGroup>();
}

}  // namespace engine::ui
