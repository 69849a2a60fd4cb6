/*
 * Moves a tween or sequence to an absolute time on its own clock, sets its values and fires its
 * callbacks. Drive is the entry for one node: a leaf applies its plugin directly, while a sequence
 * turns the time into an eased position and sweeps there event by event, calling Drive again for
 * its children. A callback may kill the node being driven, so the driving methods return false
 * once it is dead and callers must stop at once. Lengths come from Layout, which has to run on a
 * dirty sequence before its duration is used.
 */
#include "engine/tween/TweenTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"

namespace engine {

using detail::kNoNode;
using detail::kTimeEpsilon;
using detail::SequenceEntry;
using detail::TweenNode;

// A top-level endless node has infinite length; inside a sequence it counts as a single pass, so
// the parent's length stays finite.
double TweenTimeline::Total(const TweenNode& n) {
    return n.Nested() ? n.ChildSpan() : n.FullSpan();
}

int TweenTimeline::FiniteLoops(const TweenNode& n) {
    // -1 stands for "forever" (only for a top-level node).
    if (n.loops < 0 && !n.Nested()) return -1;
    return n.LoopCount();
}

TweenTimeline::Moment TweenTimeline::Locate(const TweenNode& n, double to) {
    Moment m;
    const double local = std::max(0.0, to - n.delay);
    const int loops = FiniteLoops(n);
    const double d = n.duration;
    if (loops >= 0 && local >= d * loops - kTimeEpsilon) {
        m.loop = loops - 1;
        m.t = d;
        m.atEnd = true;
        return m;
    }
    if (d <= kTimeEpsilon) {
        // Endless loops of nothing: stays at the end of its first loop.
        m.t = d;
        return m;
    }
    const double k = std::floor((local + kTimeEpsilon) / d);
    m.loop = static_cast<int>(std::min(k, 2.0e9));
    // Within the epsilon before a boundary, k already counts the next loop and the difference is
    // slightly negative, hence the lower limit of 0.
    m.t = std::max(0.0, local - k * d);
    return m;
}

double TweenTimeline::Eased(const TweenNode& n, double f) {
    return n.ease == Ease::Custom ? n.curve.Evaluate(f) : EvaluateEase(n.ease, f);
}

bool TweenTimeline::Backwards(const TweenNode& n, int pass) {
    return n.loopType == LoopType::Yoyo && pass % 2 == 1;
}

// A yoyo's return pass mirrors the fraction before easing, so it retraces the same curve: fraction
// 0.25 of loop 1 shows the ease at 0.75. An incremental tween in loop 2 adds two whole changes.
void TweenTimeline::ApplyAt(TweenNode& n, int loop, double fraction) {
    if (!n.plugin) return;
    const bool back = Backwards(n, loop);
    const double f = back ? 1.0 - fraction : fraction;
    const int added = n.loopType == LoopType::Incremental ? loop : 0;
    n.plugin->Apply(Eased(n, f), added, back);
}

// Returns whether the node survived the callback. The node is read again after the call, so its
// storage must outlast a kill from inside it.
bool TweenTimeline::Fire(TweenNode& n, TweenCallback& hook) {
    if (!hook) return n.alive;
    // Moved aside while it runs, so the callback may replace (or clear) its own hook.
    TweenCallback running = std::move(hook);
    hook = nullptr;
    running();
    if (!hook) hook = std::move(running);
    return n.alive;
}

bool TweenTimeline::FireEntry(TweenNode& n, std::size_t i) {
    // The entry list cannot change while the sequence runs (edits are refused), so i stays valid.
    TweenCallback running = std::move(n.entries[i].callback);
    n.entries[i].callback = nullptr;
    running();
    if (!n.entries[i].callback) n.entries[i].callback = std::move(running);
    return n.alive;
}

bool TweenTimeline::Drive(TweenManager& m, TweenNode& n, double to) {
    if (!n.alive) return false;
    if (n.linked && n.link.Expired()) {
        // The owner is gone: never touch its properties again.
        m.KillNode(n, false);
        return false;
    }
    // The old flag is restored rather than cleared, so a nested call on the same node leaves it
    // marked while the outer call still runs.
    const bool wasDriving = n.driving;
    n.driving = true;
    const bool ok = n.isSequence ? DriveSequence(m, n, to) : DriveLeaf(m, n, to);
    n.driving = wasDriving;
    return ok && n.alive;
}

bool TweenTimeline::DriveToEnd(TweenManager& m, TweenNode& n) {
    if (!n.alive) return false;
    const int savedLoops = n.loops;
    // Borrowing a finite loop count makes Total finite and lets atEnd occur. With duration 2, no
    // delay and elapsed 5, the node is in loop 2, so it gets 3 loops and ends at 6. The real count
    // is put back afterwards.
    if (n.loops < 0 && !n.Nested()) {
        // An endless tween ends after the loop it is in.
        n.loops = Locate(n, std::max(0.0, n.elapsed)).loop + 1;
    }
    // Total below reads the duration, which is out of date while the layout is dirty.
    if (n.isSequence && n.layoutDirty) Layout(m, n);
    const bool ok = Drive(m, n, Total(n));
    n.loops = savedLoops;
    return ok;
}

bool TweenTimeline::DriveLeaf(TweenManager& /*m*/, TweenNode& n, double to) {
    to = std::clamp(to, 0.0, Total(n));
    if (!n.captured) {
        if (to < n.delay - kTimeEpsilon) {
            n.elapsed = to;
            return true;
        }
        // OnStart runs before the start values are read, so it may set them up.
        if (!n.started) {
            n.started = true;
            if (!Fire(n, n.onStart)) return false;
        }
        if (n.plugin) n.plugin->Begin(n.relative);
        n.captured = true;
    } else if (to < n.delay - kTimeEpsilon) {
        // Driven back into its delay by a sequence playing backwards: it shows its start.
        if (n.elapsed >= n.delay - kTimeEpsilon) ApplyAt(n, 0, 0.0);
        n.elapsed = to;
        return true;
    }

    const Moment at = Locate(n, to);
    const int loops = FiniteLoops(n);
    const int finished = at.atEnd ? loops : at.loop;
    // Loops skipped by a large step are replayed only when someone listens: going from 1 finished
    // loop to 3 shows the end value of loops 1 and 2, firing after each.
    if (finished > n.completedLoops && n.onStepComplete) {
        for (int j = n.completedLoops; j < finished; ++j) {
            ApplyAt(n, j, 1.0);
            n.completedLoops = j + 1;
            if (!Fire(n, n.onStepComplete)) return false;
        }
    }
    // This may also lower the count when a parent plays backwards, so those loops report again on
    // the next way forward.
    n.completedLoops = finished;
    // A zero duration has no fraction to compute, so it shows the end value.
    ApplyAt(n, at.loop, n.duration > 0.0 ? at.t / n.duration : 1.0);
    n.elapsed = to;
    if (!Fire(n, n.onUpdate)) return false;
    if (at.atEnd && !n.completeFired) {
        n.completeFired = true;
        if (!Fire(n, n.onComplete)) return false;
    }
    return true;
}

// Leaves started set as well, so OnStart does not fire again. A nested sequence's children are not
// reset here: clearing entered makes its next DriveSequence begin pass 0, which resets them.
void TweenTimeline::ResetForPass(TweenNode& n) {
    // Leaves keep their captured start values: a replay starts from the same place.
    n.elapsed = -1.0;
    n.completeFired = false;
    n.completedLoops = 0;
    n.entered = false;
}

void TweenTimeline::BeginPass(TweenManager& m, TweenNode& n, int pass) {
    n.passIndex = pass;
    const bool back = Backwards(n, pass);
    // Sentinels just outside the timeline, so entries at the first position fire on entry.
    n.position = back ? n.duration + 1.0 : -1.0;
    n.mark = n.position;
    if (back) return;  // a return pass starts where the children are: at their ends
    for (SequenceEntry& e : n.entries) {
        if (e.child == kNoNode) continue;
        if (TweenNode* c = m.Resolve(e.child, e.childGeneration)) ResetForPass(*c);
    }
}

// With duration 4 and a linear ease, t = 1 in a yoyo's return pass gives f = 0.75, so position 3.
double TweenTimeline::PositionAt(const TweenNode& n, int loop, double t) {
    const double d = n.duration;
    if (d <= 0.0) return Backwards(n, loop) ? 0.0 : d;
    double f = t / d;
    if (Backwards(n, loop)) f = 1.0 - f;
    // Eases that overshoot would leave the timeline: the position stays on it.
    return std::clamp(Eased(n, f), 0.0, 1.0) * d;
}

bool TweenTimeline::DriveSequence(TweenManager& m, TweenNode& n, double to) {
    if (n.layoutDirty) Layout(m, n);
    to = std::clamp(to, 0.0, Total(n));
    if (!n.entered && to < n.delay - kTimeEpsilon) {
        n.elapsed = to;
        return true;
    }
    if (!n.started) {
        n.started = true;
        if (!Fire(n, n.onStart)) return false;
    }
    if (!n.entered) {
        n.entered = true;
        BeginPass(m, n, 0);
    }

    // Locate depends on the duration, so it must come after the layout above. With duration 2 and
    // Restart loops, a step from 1.5 to 4.5 plays pass 0 to its end, all of pass 1, then pass 2 up
    // to 0.5.
    const Moment at = Locate(n, to);
    // Finish every pass this step leaves behind before playing into the new one.
    while (n.passIndex < at.loop) {
        if (!Sweep(m, n, Backwards(n, n.passIndex) ? 0.0 : n.duration)) return false;
        n.completedLoops = n.passIndex + 1;
        if (!Fire(n, n.onStepComplete)) return false;
        BeginPass(m, n, n.passIndex + 1);
    }
    if (at.loop < n.passIndex) BeginPass(m, n, at.loop);  // driven back across a loop

    if (!Sweep(m, n, PositionAt(n, at.loop, at.t))) return false;
    n.elapsed = to;
    const int loops = FiniteLoops(n);
    // The loop above counts only passes that have a successor, so the last one is counted here.
    // The comparison keeps it from firing again while the node rests at its end.
    if (at.atEnd && n.completedLoops < loops) {
        n.completedLoops = loops;
        if (!Fire(n, n.onStepComplete)) return false;
    }
    if (!Fire(n, n.onUpdate)) return false;
    if (at.atEnd && !n.completeFired) {
        n.completeFired = true;
        if (!Fire(n, n.onComplete)) return false;
    }
    return true;
}

// Stopping at callbacks and at the starts and ends of children makes a large step play in timeline
// order. Otherwise a child could run to its end before a callback placed in its middle was
// reached. Events closer than the epsilon to the current position are left out, so each stop makes
// progress.
double TweenTimeline::NextEvent(TweenManager& m, const TweenNode& n, double from, double to) {
    // The nearest event strictly between from and to (to itself when there is none).
    const bool up = to > from;
    double best = to;
    auto consider = [&](double e) {
        if (up ? (e > from + kTimeEpsilon && e < best - kTimeEpsilon)
               : (e < from - kTimeEpsilon && e > best + kTimeEpsilon)) {
            best = e;
        }
    };
    for (const SequenceEntry& e : n.entries) {
        if (e.child == kNoNode) {
            consider(e.position);
            continue;
        }
        const TweenNode* c = m.Resolve(e.child, e.childGeneration);
        if (!c) continue;
        consider(e.position + c->delay);
        consider(e.position + e.span);
    }
    return best;
}

bool TweenTimeline::Sweep(TweenManager& m, TweenNode& n, double target) {
    double current = n.position;
    if (current == target) return true;
    const bool up = target > current;
    while (true) {
        const double next = NextEvent(m, n, current, target);
        if (!ProcessSegment(m, n, next, up)) return false;
        n.position = next;
        current = next;
        // Exact comparison works because NextEvent returns the target itself once no event is
        // left.
        if (next == target) return true;
    }
}

bool TweenTimeline::ProcessSegment(TweenManager& m, TweenNode& n, double b, bool up) {
    const bool back = Backwards(n, n.passIndex);
    const double markBefore = n.mark;
    const std::size_t count = n.entries.size();
    for (std::size_t step = 0; step < count; ++step) {
        // Moving back visits the entries in reverse, so where several children drive the same
        // property, the earliest in the list writes last.
        const std::size_t i = up ? step : count - 1 - step;
        SequenceEntry& e = n.entries[i];
        if (e.child == kNoNode) {
            const double p = e.position;
            // Tested against the furthest point of this pass, not the current position. If an ease
            // reaches 2, dips to 1.5 and rises again, a callback at 1.8 fires only the first time.
            // On a return pass the mark moves downwards and the test is mirrored.
            const bool reached = back ? (markBefore > p + kTimeEpsilon && b <= p + kTimeEpsilon)
                                      : (markBefore < p - kTimeEpsilon && b >= p - kTimeEpsilon);
            if (reached && e.callback && !FireEntry(n, i)) return false;
            continue;
        }
        TweenNode* c = m.Resolve(e.child, e.childGeneration);
        if (!c) continue;
        // Forwards, children not reached yet are skipped; backwards, those that were never
        // entered, as they have nothing to undo.
        if (up ? b < e.position - kTimeEpsilon : (c->elapsed < 0.0 && !c->entered)) continue;
        // The child's own time, held within its span: at position 2 with span 3, b = 4 gives 2 and
        // b = 7 gives 3. A child already there is skipped, so a finished one gets no further
        // OnUpdate.
        const double raw = std::clamp(b - e.position, 0.0, e.span);
        if (c->elapsed == raw) continue;
        // The result is ignored on purpose of the check below: a child's death does not stop the
        // sequence, only its own does.
        Drive(m, *c, raw);
        if (!n.alive) return false;
    }
    n.mark = back ? std::min(n.mark, b) : std::max(n.mark, b);
    return true;
}

void TweenTimeline::Layout(TweenManager& m, TweenNode& s) {
    double end = s.minEnd;
    // Nested sequences are laid out first because ChildSpan reads their duration. A child that no
    // longer resolves keeps its last span, so the timeline does not shrink. With minEnd 2, a child
    // at 1.5 with span 1 gives a length of 2.5.
    for (SequenceEntry& e : s.entries) {
        if (e.child != kNoNode) {
            if (TweenNode* c = m.Resolve(e.child, e.childGeneration)) {
                if (c->isSequence && c->layoutDirty) Layout(m, *c);
                e.span = c->ChildSpan();
            }
            end = std::max(end, e.position + e.span);
        } else {
            end = std::max(end, e.position);
        }
    }
    s.duration = end;
    s.layoutDirty = false;
}

// A node's length feeds into its parent's, so the mark climbs through all ancestors until one has
// no parent.
void TweenTimeline::MarkDirty(TweenManager& m, TweenNode& node) {
    if (node.isSequence) node.layoutDirty = true;
    std::uint32_t p = node.parent;
    while (p != kNoNode) {
        TweenNode& parent = *m.m_nodes[p];
        parent.layoutDirty = true;
        p = parent.parent;
    }
}

}  // namespace engine
