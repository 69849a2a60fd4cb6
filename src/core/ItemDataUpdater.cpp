/*
 * Keeps a count label in step with the stored item count and plays effects on the icon. Start
 * finds the label once; after that Update polls the store through UpdateValue, so code that
 * changes a count need not notify this component.
 */
#include "core/ItemDataUpdater.h"

#include <algorithm>
#include <string>

#include "core/DisplayRefresh.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void ItemDataUpdater::Start() {
    itemIconObj = engine::Ref<engine::Transform>(GetTransform());
    originItemdScale = GetTransform().LocalScale();
    engine::Transform& self = GetTransform();
    for (int i = 0; i < self.ChildCount(); ++i) {
        engine::GameObject& child = self.GetChild(i).GetGameObject();
        if (!child.CompareTag(kCountLabelTag)) continue;
        // The last tagged child wins, as the scene lists them.
        if (auto* label = child.GetComponent<engine::ui::Text>()) {
            // A tagged child without a Text is passed over and leaves an earlier find in place.
            remainedItemNoText = engine::Ref<engine::ui::Text>(*label);
        }
    }
    // Shows the count at once instead of leaving the scene's text until the first refresh.
    UpdateValue();
}

void ItemDataUpdater::Update() {
    if (DisplayRefresh::Tick(f_elapsed, engine::Time::DeltaTime())) UpdateValue();
}

void ItemDataUpdater::UpdateValue() {
    // Without a tagged label the icon simply shows no count.
    if (remainedItemNoText) {
        // The badge holds two digits: more reads "99+", and a count below 0 (damage) reads 0.
        const int count = StatisticsData::GetItemCount(itemType);
        remainedItemNoText->SetText(count > 99 ? std::string("99+")
                                               : std::to_string(std::max(count, 0)));
    }
}

void ItemDataUpdater::ShowStarsParticle(engine::Vec3 targetPos) {
    DisplayRefresh::ShowStars(sparkStarParticle, targetPos);
}

void ItemDataUpdater::BouncingItemObj() {
    if (itemIconObj) {
        DisplayRefresh::BounceIcon(*itemIconObj, bouncingItemObjSequence, GetLifetime().Observe());
    }
}
