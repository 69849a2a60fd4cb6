#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "engine/util/Lifetime.h"

namespace engine {

namespace detail {
struct TweenNode;
class TweenPlugin;
}  // namespace detail

// Owns every live tween and sequence and steps them. The engine's frame loop calls FixedUpdate in
// the fixed-step pass and Update in the tween pass of each frame, and KillOwnedBy when an object is
// destroyed. Game code reaches the engine's manager through Current().
//
// Steps carry exact time: elapsed time is kept in double, a completed loop hands its leftover time
// to the next one, and a boundary (delay end, loop end, callback position, the end) counts as
// reached within 1e-6 s. A step of zero time does nothing (a stopped game clock starts nothing).
// A tween or sequence created while the manager steps (inside a callback) takes its first step in
// the next Update; kills during a step take effect at once (the tween is tombstoned and its
// storage recycled after the step), so callbacks may create, kill and complete freely.
class TweenManager {
  public:
    TweenManager();
    // Destroys every tween without firing any callback (their owners may be gone already).
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Makes a manager the one Current() returns (the engine installs its own; null uninstalls).
    // The caller keeps ownership.
    static void Install(TweenManager* manager);
    // The installed manager, or null when none is installed.
    static TweenManager* Current();

    // Reserves storage for that many live tweens and sequences so that reaching them allocates
    // nothing; more are still accepted (storage grows).
    void SetCapacity(int tweens, int sequences);
    // The ease new To, FromTo and Path tweens get (default OutQuad, a gentle slow-down); sequences,
    // shakes, punches and typed texts start Linear (a steady pace), whatever this says.
    void SetDefaultEase(Ease ease);
    Ease DefaultEase() const { return m_defaultEase; }

    // A tween of a property from its value at the start to `end` over `duration` seconds. The
    // value type is the type of `end` (float, int, Vec2, Vec3 or Color): pass 1.0f, not 1, for a
    // float property. The manager owns the tween; the handle is a safe reference.
    template <TweenValue T>
    TweenHandle To(TweenGetter<std::type_identity_t<T>> getter,
                   TweenSetter<std::type_identity_t<T>> setter, T end, float duration);
    // A tween that feeds `setter` the values from `from` to `to` (no property to read).
    template <TweenValue T>
    TweenHandle FromTo(TweenSetter<std::type_identity_t<T>> setter, T from, T to, float duration);
    // Moves a position along a path that starts at the current value and runs through the
    // waypoints (relative: waypoints are offsets from the start), at constant speed along its
    // arc length.
    TweenHandle Path(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter,
                     std::vector<Vec3> waypoints, float duration, PathOptions options = {});
    // Shakes a value (position, scale or rotation angles) around its start value: about
    // vibrato * duration random offsets of up to `strength` per axis, each direction turned from
    // the opposite of the previous one by at most `randomness` degrees, shrinking to 0 when
    // fadeOut. Ends on the start value. Draws from engine::Random when created.
    TweenHandle Shake(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, float duration,
                      Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
    // Punches a value towards start + punch and lets it swing back elastically (elasticity 0: no
    // swing past the start, 1: full swings), about vibrato * duration swings. Ends on the start.
    TweenHandle Punch(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 punch,
                      float duration, int vibrato = 10, float elasticity = 1.0f);
    // Types a text character by character (UTF-8 code points) from empty to `text` over
    // `duration`. With richText the tags <b>, <color=...>, <size=...> and their closings take no
    // time and every string handed to the setter is well-formed (open tags closed).
    TweenHandle Text(TextSetter setter, std::string text, float duration, bool richText = true);
    // Calls `callback` after `delay` seconds (a tween with nothing to drive).
    TweenHandle DelayedCall(float delay, TweenCallback callback);
    // An empty sequence to fill with Append, Join, Insert, ...
    Sequence CreateSequence();

    // The tween pass of a frame: Normal tweens step by scaledDt, Unscaled ones by unscaledDt.
    void Update(float scaledDt, float unscaledDt);
    // The fixed-step pass: Fixed tweens step by fixedDt.
    void FixedUpdate(float fixedDt);
    // Kills every tween linked to the owner whose Lifetime::Key() this is (with completion when
    // asked). The engine calls it when an object is destroyed.
    void KillOwnedBy(const void* ownerKey, bool complete = false);
    // Kills every tween tagged with SetTarget(target).
    void KillTarget(const void* target, bool complete = false);
    // Kills every tween and sequence (OnKill fires).
    void KillAll(bool complete = false);

    // Live tweens (nested ones included, sequences excluded).
    int ActiveTweenCount() const { return m_liveTweens; }
    // Live sequences (nested ones included).
    int ActiveSequenceCount() const { return m_liveSequences; }
    // Live tweens and sequences tagged with SetTarget(target).
    int CountTarget(const void* target) const;

  private:
    friend class TweenRef;
    friend class TweenHandle;
    friend class Sequence;
    friend class TweenTimeline;

    detail::TweenNode* Resolve(std::uint32_t index, std::uint32_t generation) const;
    detail::TweenNode& Allocate(bool sequence);
    TweenHandle MakeTween(std::unique_ptr<detail::TweenPlugin> plugin, float duration);
    template <class H>
    H HandleOf(const detail::TweenNode& node);

    void Pass(double normalDt, double unscaledDt, double fixedDt);
    void KillNode(detail::TweenNode& node, bool complete);
    void CompleteNode(detail::TweenNode& node);
    void RestartNode(detail::TweenNode& node);
    void MarkDead(detail::TweenNode& node);
    void FireKills(detail::TweenNode& node);
    void RunPendingCompletes();
    void FlushDeferred();
    void Release(detail::TweenNode& node);
    // True while the node or one of its parents is being stepped.
    bool IsBusy(const detail::TweenNode& node) const;

    struct PendingComplete {
        std::uint32_t index;
        std::uint32_t generation;
        bool kill;
    };

    // Every node ever made; a node keeps its address for the manager's life and is recycled
    // through m_free once released.
    std::vector<std::unique_ptr<detail::TweenNode>> m_nodes;
    std::vector<std::uint32_t> m_free;
    // Top-level nodes in creation order; nested or dead ones are dropped after each pass.
    std::vector<std::uint32_t> m_roots;
    // Nodes made during a pass, joining m_roots when it ends.
    std::vector<std::uint32_t> m_pendingRoots;
    // Dead nodes whose storage is recycled once no step is running.
    std::vector<std::uint32_t> m_pendingRelease;
    // Kill(true) / Complete requests made from inside the step of the same tree.
    std::vector<PendingComplete> m_pendingCompletes;
    int m_passDepth = 0;  // >0 while Update / FixedUpdate iterates m_roots
    int m_busyDepth = 0;  // >0 while tween code that may run callbacks is on the stack
    bool m_flushing = false;
    int m_liveTweens = 0;
    int m_liveSequences = 0;
    Ease m_defaultEase = Ease::OutQuad;
    Lifetime m_lifetime;

    static TweenManager* s_current;
};

extern template TweenHandle TweenManager::To<float>(TweenGetter<float>, TweenSetter<float>, float,
                                                    float);
extern template TweenHandle TweenManager::To<int>(TweenGetter<int>, TweenSetter<int>, int, float);
extern template TweenHandle TweenManager::To<Vec2>(TweenGetter<Vec2>, TweenSetter<Vec2>, Vec2,
                                                   float);
extern template TweenHandle TweenManager::To<Vec3>(TweenGetter<Vec3>, TweenSetter<Vec3>, Vec3,
                                                   float);
extern template TweenHandle TweenManager::To<Color>(TweenGetter<Color>, TweenSetter<Color>, Color,
                                                    float);
extern template TweenHandle TweenManager::FromTo<float>(TweenSetter<float>, float, float, float);
extern template TweenHandle TweenManager::FromTo<int>(TweenSetter<int>, int, int, float);
extern template TweenHandle TweenManager::FromTo<Vec2>(TweenSetter<Vec2>, Vec2, Vec2, float);
extern template TweenHandle TweenManager::FromTo<Vec3>(TweenSetter<Vec3>, Vec3, Vec3, float);
extern template TweenHandle TweenManager::FromTo<Color>(TweenSetter<Color>, Color, Color, float);

}  // namespace engine
