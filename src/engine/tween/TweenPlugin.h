#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/TypedText.h"

// What a tween drives, kept apart from its timing: the timeline only computes an eased progress
// and hands it here. Internal to the tween library.
namespace engine::detail {

class TweenPlugin {
  public:
    virtual ~TweenPlugin() = default;
    // Takes the start values, when the tween first starts (the only place a getter is called).
    virtual void Begin(bool relative) = 0;
    // Sets the value for an eased progress; `loops` is the number of whole changes to add first
    // (incremental loops) and `backwards` tells a yoyo's return pass.
    virtual void Apply(double eased, int loops, bool backwards) = 0;
    // Turns a To tween into a From tween; false when the value kind does not fit.
    virtual bool From(const void* /*value*/, int /*kind*/, bool /*setNow*/, bool /*relative*/) {
        return false;
    }
};

// The kind codes From passes with its value, in the order of TweenValue.
enum ValueKind : int { kKindFloat, kKindInt, kKindVec2, kKindVec3, kKindColor };

// Tweens of a plain value (To, FromTo).
template <class T>
std::unique_ptr<TweenPlugin> MakeValuePlugin(TweenGetter<T> getter, TweenSetter<T> setter, T end);
template <class T>
std::unique_ptr<TweenPlugin> MakeFromToPlugin(TweenSetter<T> setter, T from, T to);

std::unique_ptr<TweenPlugin> MakePathPlugin(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter,
                                            std::vector<Vec3> waypoints, PathOptions options);
// Offsets are drawn here, at creation, so a seeded run repeats.
std::unique_ptr<TweenPlugin> MakeShakePlugin(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter,
                                             float duration, Vec3 strength, int vibrato,
                                             float randomness, bool fadeOut);
std::unique_ptr<TweenPlugin> MakePunchPlugin(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter,
                                             Vec3 punch, float duration, int vibrato,
                                             float elasticity);
std::unique_ptr<TweenPlugin> MakeTextPlugin(TextSetter setter, std::string text, bool rich);

}  // namespace engine::detail
