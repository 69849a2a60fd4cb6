#pragma once

#include <string>

#include "core/CDefineEnums.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "engine/util/Math.h"

// Shows one item's count on its icon (one per item icon) and bounces the icon when items
// arrive. The count follows the store within a tenth of a second of any change.
class ItemDataUpdater : public engine::Behaviour {
  public:
    // The tag of the child whose label shows the count.
    static constexpr const char* kCountLabelTag = "RemainItemNumber";

    // Which item this icon counts (set per icon in the scene).
    e_ItemType itemType = e_ItemType::none;
    // The count label: the label of the last direct child tagged "RemainItemNumber".
    engine::Ref<engine::ui::Text> remainedItemNoText;
    // The template (prefab name) of the spark effect.
    std::string sparkStarParticle;
    // The icon itself and its scale when it started.
    engine::Ref<engine::Transform> itemIconObj;
    engine::Vec3 originItemdScale{1.0f, 1.0f, 1.0f};
    // The running bounce.
    engine::Sequence bouncingItemObjSequence;
    // Seconds since the last refresh.
    float f_elapsed = 0.0f;

    // Records the icon and its scale, finds the count label among the direct children, shows the
    // count.
    void Start() override;
    // Refreshes the count every tenth of a second of game time.
    void Update() override;

    // Writes the item's count as a plain decimal number: 0 to 99, "99+" above.
    void UpdateValue();
    // One copy of the spark effect at a world position, unrotated.
    void ShowStarsParticle(engine::Vec3 targetPos);
    // Bounces the icon (a bounce still playing is cut short).
    void BouncingItemObj();
};
