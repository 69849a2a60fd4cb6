#pragma once

#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "engine/util/Lifetime.h"

namespace engine {

class TweenManager;

// A safe reference to a tween or sequence owned by a TweenManager. It is a small value (copy it
// into lambdas freely): once the tween is dead (killed, or completed and auto-killed) or its
// manager is gone, every control is a no-op and every query reads as "not active" / 0. A
// default-constructed reference refers to nothing.
class TweenRef {
  public:
    TweenRef() = default;

    // True while the tween lives (it may be paused, waiting on its delay, or completed when it
    // does not auto-kill).
    bool IsActive() const;
    // True while it lives, is not paused and has not completed.
    bool IsPlaying() const;
    // True once it reached its end (only observable on tweens that do not auto-kill).
    bool IsComplete() const;
    // True when it is a child of a sequence, which then steps it.
    bool IsNested() const;
    // True when this refers to a sequence.
    bool IsSequence() const;
    // Seconds played since its start, delay excluded, loops included.
    double Elapsed() const;
    // Seconds of one loop (includeLoops false) or of all loops, delay excluded; infinite loops
    // give infinity. A sequence's duration is the end of its last child, interval or callback.
    double Duration(bool includeLoops = true) const;
    // Loops finished so far.
    int CompletedLoops() const;

    // Stops it. complete = false: at once, without OnComplete (OnKill fires). complete = true:
    // jumps to the end state first (setters get the end values, the remaining callbacks of a
    // sequence's timeline and OnComplete fire), then kills. Inside its own step the jump is done
    // right after that step.
    void Kill(bool complete = false) const;
    // Jumps to the end state and fires OnComplete; an auto-kill tween is then killed (the same
    // as Kill(true)), another one stays, completed. Infinite loops end after the current loop.
    void Complete() const;
    // Starts over from its beginning at the next step (start values taken at the first start
    // are kept; OnStart does not fire again). Also revives a completed tween that does not
    // auto-kill. Ignored on a nested child.
    void Restart() const;

    friend bool operator==(const TweenRef& a, const TweenRef& b) {
        return a.m_manager == b.m_manager && a.m_index == b.m_index &&
               a.m_generation == b.m_generation;
    }

  protected:
    friend class TweenManager;
    friend class Sequence;
    TweenRef(TweenManager* manager, const Lifetime::Watch& managerAlive, std::uint32_t index,
             std::uint32_t generation)
        : m_manager(manager),
          m_managerAlive(managerAlive),
          m_index(index),
          m_generation(generation) {}

    // The manager when this reference still names a live tween, else null.
    TweenManager* LiveManager() const;

    void SetEaseImpl(Ease ease) const;
    void SetEaseCurveImpl(const EaseCurve& curve) const;
    void SetDelayImpl(float seconds) const;
    void SetLoopsImpl(int count, LoopType type) const;
    void SetRelativeImpl(bool relative) const;
    void SetUpdateImpl(UpdateType type) const;
    void SetAutoKillImpl(bool autoKill) const;
    void SetLinkImpl(const Lifetime::Watch& owner) const;
    void SetTargetImpl(const void* target) const;
    enum class Hook { Start, Update, StepComplete, Complete, Kill };
    void SetHookImpl(Hook hook, TweenCallback callback) const;
    void SetPausedImpl(bool paused) const;

    TweenManager* m_manager = nullptr;
    Lifetime::Watch m_managerAlive;
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

// The chaining builders shared by tweens and sequences; each returns the same reference so calls
// chain: tween.SetEase(Ease::OutCubic).SetDelay(0.1f).OnComplete(...). Setting timing
// (delay, loops) on a child after it joined a sequence re-lays the sequence out.
template <class Self>
class TweenBuilder : public TweenRef {
  public:
    using TweenRef::TweenRef;

    // The ease of its progress (a sequence: of its whole timeline). Tweens default to the
    // manager's default ease, sequences to Linear.
    const Self& SetEase(Ease ease) const {
        SetEaseImpl(ease);
        return Me();
    }
    // A custom ease curve.
    const Self& SetEase(const EaseCurve& curve) const {
        SetEaseCurveImpl(curve);
        return Me();
    }
    // Seconds to wait before it starts (once, not per loop). Inside a sequence the delay is part
    // of the child's span on the timeline.
    const Self& SetDelay(float seconds) const {
        SetDelayImpl(seconds);
        return Me();
    }
    // Plays count times (-1: forever; 0 and 1: once). Inside a sequence a forever child plays
    // once. Incremental on a sequence repeats like Restart.
    const Self& SetLoops(int count, LoopType type = LoopType::Restart) const {
        SetLoopsImpl(count, type);
        return Me();
    }
    // The end value (or the From value) is an offset from the start value.
    const Self& SetRelative(bool relative = true) const {
        SetRelativeImpl(relative);
        return Me();
    }
    // The clock that steps it (default Normal). Ignored once nested: the sequence decides.
    const Self& SetUpdate(UpdateType type) const {
        SetUpdateImpl(type);
        return Me();
    }
    // Whether it dies when it completes (default true). One that does not stays (IsComplete)
    // until killed or restarted.
    const Self& SetAutoKill(bool autoKill) const {
        SetAutoKillImpl(autoKill);
        return Me();
    }
    // Binds it to an owner: it is killed, without completion, at the next step after the owner's
    // lifetime ended (and KillOwnedBy(owner's key) kills it). Its setters are never called once
    // the owner is gone.
    const Self& SetLink(const Lifetime::Watch& owner) const {
        SetLinkImpl(owner);
        return Me();
    }
    // Tags it with the object it animates, for TweenManager::KillTarget.
    const Self& SetTarget(const void* target) const {
        SetTargetImpl(target);
        return Me();
    }

    // Fires once, when it first starts (after its delay), before the first value is set.
    const Self& OnStart(TweenCallback cb) const {
        SetHookImpl(Hook::Start, std::move(cb));
        return Me();
    }
    // Fires at every step it advances, after the values were set.
    const Self& OnUpdate(TweenCallback cb) const {
        SetHookImpl(Hook::Update, std::move(cb));
        return Me();
    }
    // Fires each time one loop ends (also the last one, before OnComplete).
    const Self& OnStepComplete(TweenCallback cb) const {
        SetHookImpl(Hook::StepComplete, std::move(cb));
        return Me();
    }
    // Fires when it reaches its end (a child: each time its sequence's timeline passes its end).
    const Self& OnComplete(TweenCallback cb) const {
        SetHookImpl(Hook::Complete, std::move(cb));
        return Me();
    }
    // Fires when it dies, however that happens (not when its manager is destroyed).
    const Self& OnKill(TweenCallback cb) const {
        SetHookImpl(Hook::Kill, std::move(cb));
        return Me();
    }

    // Stops stepping it until Play (a nested child follows its sequence instead).
    const Self& Pause() const {
        SetPausedImpl(true);
        return Me();
    }
    // Resumes a paused one.
    const Self& Play() const {
        SetPausedImpl(false);
        return Me();
    }

  private:
    const Self& Me() const { return static_cast<const Self&>(*this); }
};

// A tween of one property, made by the TweenManager (To, FromTo, Path, Shake, Punch, Text,
// DelayedCall).
class TweenHandle : public TweenBuilder<TweenHandle> {
  public:
    TweenHandle() = default;

    // Turns a To tween around: it goes from `from` to the value the property has now, and the
    // property is set to `from` at once (setNow false: both happen when the tween starts). The
    // type must be the tween's own type; a mismatch only logs.
    const TweenHandle& From(float from, bool setNow = true) const;
    const TweenHandle& From(int from, bool setNow = true) const;
    const TweenHandle& From(Vec2 from, bool setNow = true) const;
    const TweenHandle& From(Vec3 from, bool setNow = true) const;
    const TweenHandle& From(Color from, bool setNow = true) const;

  private:
    friend class TweenManager;
    using TweenBuilder<TweenHandle>::TweenBuilder;
    void FromImpl(const void* value, int kind, bool setNow) const;
};

}  // namespace engine
