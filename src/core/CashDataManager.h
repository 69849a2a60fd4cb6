#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "engine/util/Math.h"

// Shows the gold and ruby balances on a screen (one per screen that shows them) and makes their
// icons bounce when something arrives; also the checked spends every purchase goes through. The
// labels follow the store within a tenth of a second of any change, whoever made it.
class CashDataManager : public engine::Behaviour {
  public:
    // The balance labels; either may be absent.
    engine::Ref<engine::ui::Text> goldText;
    engine::Ref<engine::ui::Text> rubyText;
    // The icons that bounce.
    engine::Ref<engine::Transform> goldIconObj;
    engine::Ref<engine::Transform> rubyIconObj;
    // The template (prefab name) of the spark effect shown at a counter.
    std::string sparkStarParticle;
    // The running bounces.
    engine::Sequence bouncingGoldObjSequence;
    engine::Sequence bouncingRubyObjSequence;
    // Seconds since the last refresh.
    float f_elapsed = 0.0f;

    // Spends gold: false, changing nothing, when the balance is short; else takes it and is true.
    static bool SpendGold(std::int64_t value);
    // Spends ruby the same way.
    static bool SpendRuby(std::int64_t value);

    // Writes "0" into both labels.
    void Awake() override;
    // Shows the balances once.
    void Start() override;
    // Refreshes the labels every tenth of a second of game time.
    void Update() override;

    // Writes both balances, thousands grouped ("1,234,567"), into their labels.
    void UpdateValue();
    // One copy of the spark effect at a world position, unrotated.
    void ShowStarsParticle(engine::Vec3 targetPos);
    // Bounces the gold icon (a bounce still playing is cut short).
    void BouncingGoldObj();
    // Bounces the ruby icon.
    void BouncingRubyObj();
};
