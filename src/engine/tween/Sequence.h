#pragma once

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, nested sequences, intervals and callbacks, made by
// TweenManager::CreateSequence. Positions are seconds on the timeline before easing; SetEase on
// the sequence eases the whole timeline (position = ease(elapsed / duration) * duration) and
// every child and callback is evaluated at that position, so a callback at p fires in the first
// step whose eased position reaches p. A child added here belongs to the sequence: it is no
// longer stepped on its own and dies with it. Callbacks of one step fire in timeline order
// (position, then the order they were added); one at 0 fires on the first step.
//
// Adding is refused (with a log line) for a dead tween, a child of another sequence, a tween of
// another manager, the sequence itself or one of its parents, and while this sequence's own
// timeline is being stepped (from inside one of its callbacks). Adding to a sequence that already
// started extends its timeline.
class Sequence : public TweenBuilder<Sequence> {
  public:
    Sequence() = default;

    // Places a tween (or sequence) at the end of the timeline.
    const Sequence& Append(const TweenRef& child) const;
    // Places a tween at the start of the timeline, moving everything else later by its span.
    const Sequence& Prepend(const TweenRef& child) const;
    // Places a tween at the position of the last tween added by Append, Prepend, Join or Insert
    // (0 if none), so both start together.
    const Sequence& Join(const TweenRef& child) const;
    // Places a tween at a timeline position (seconds, may lie past the current end).
    const Sequence& Insert(float position, const TweenRef& child) const;
    // Adds an empty stretch at the end of the timeline.
    const Sequence& AppendInterval(float seconds) const;
    // Adds an empty stretch at the start, moving everything later.
    const Sequence& PrependInterval(float seconds) const;
    // A callback at the current end of the timeline.
    const Sequence& AppendCallback(TweenCallback callback) const;
    // A callback at a timeline position.
    const Sequence& InsertCallback(float position, TweenCallback callback) const;

    // The current timeline position (eased, seconds) of the loop being played.
    double Position() const;

  private:
    friend class TweenManager;
    using TweenBuilder<Sequence>::TweenBuilder;
    void Add(int where, float position, const TweenRef* child, TweenCallback callback) const;
};

}  // namespace engine
