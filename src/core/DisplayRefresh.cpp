/*
 * Supplies the refresh timer, icon bounce and spark effect used by on-screen counters. It keeps no
 * state: callers own the elapsed time and the sequence and pass the same ones in each time.
 */
#include "core/DisplayRefresh.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

bool DisplayRefresh::Tick(float& f_elapsed, float deltaTime) {
    f_elapsed += deltaTime;
    if (f_elapsed < kInterval) return false;
    // Keeps the phase but drops whole missed intervals: 0.25 seconds gives one refresh and leaves
    // about 0.05.
    f_elapsed = std::fmod(f_elapsed, kInterval);
    return true;
}

void DisplayRefresh::BounceIcon(engine::Transform& icon, engine::Sequence& sequence,
                                const engine::Lifetime::Watch& owner) {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) {
        engine::log::Warn("icon bounce asked for while no engine runs");
        return;
    }
    auto unitScale = [&icon]() {
        engine::Vec3 s = icon.LocalScale();
        icon.SetLocalScale({1.0f, 1.0f, s.z});
    };
    if (sequence.IsActive() && sequence.IsPlaying()) {
        // The earlier bounce stops where it is; the icon goes back to its rest scale at once so
        // the new shake is centred on it.
        unitScale();
        sequence.Kill();
    }
    // The callbacks run on later frames, when the icon may be gone, so they hold a Ref and test it
    // before use.
    engine::Ref<engine::Transform> target(icon);
    engine::TweenHandle shake = tweens->Shake(
        [target]() {
            return target ? target->LocalScale() : engine::Vec3{1.0f, 1.0f, 1.0f};
        },
        [target](engine::Vec3 s) {
            if (target) target->SetLocalScale(s);
        },
        kBounceDuration, {kBounceStrength, kBounceStrength, 0.0f}, kBounceVibrato,
        kBounceRandomness, true);
    sequence = tweens->CreateSequence();
    sequence.SetLink(owner).SetUpdate(engine::UpdateType::Normal);
    sequence.Append(shake);
    // Ends on exactly 1 whatever scale the shake started from; z is read back and kept.
    sequence.OnComplete([target]() {
        if (!target) return;
        engine::Vec3 s = target->LocalScale();
        target->SetLocalScale({1.0f, 1.0f, s.z});
    });
}

void DisplayRefresh::ShowStars(const std::string& effectTemplate, engine::Vec3 targetPos) {
    if (effectTemplate.empty()) return;
    engine::GameObject* copy = engine::Prefabs::Make(effectTemplate);
    // An unknown template yields no object, so there is nothing to place.
    if (!copy) return;
    copy->GetTransform().SetWorldPosition(targetPos);
    copy->GetTransform().SetWorldRotation(0.0f);
}
