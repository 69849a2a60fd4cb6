#pragma once

#include "engine/tween/TweenNode.h"

namespace engine {

class TweenManager;

// The time logic of tweens and sequences: it moves a node to a raw time (delay and loops
// included) and sets everything that time implies. Internal to the tween library.
//
// Design notes.
// - A node is driven to an absolute raw time, never by a delta, so a step that crosses several
//   boundaries (delay end, loop ends, callbacks, the end) handles each exactly and the leftover
//   time of a finished loop simply lands in the next one.
// - A sequence maps its raw time to an eased timeline position P and sweeps its entries from the
//   previous position to P. The sweep is cut at every event inside the step (a callback, a
//   child's start or end), and each cut is processed in entry order (position, then insertion),
//   so callbacks, children's OnStart / OnComplete and nested sequences fire in timeline order
//   even when one frame passes several of them. A child is driven to clamp(P - start, 0, span).
// - Callbacks fire once per pass: when the furthest position reached in the pass ("mark")
//   crosses them, so an ease that swings back does not fire them twice.
// - Callbacks run with the node intact: a callback may kill anything (the node is tombstoned and
//   every loop checks `alive` after each call), create tweens (they wait for the next pass) or
//   replace its own hook (the running one is moved aside while it runs).
class TweenTimeline {
  public:
    // Moves a node to raw time `to`; false when the node died on the way.
    static bool Drive(TweenManager& manager, detail::TweenNode& node, double to);
    // Moves a node to its end (endless loops end after the current loop); false when it died.
    static bool DriveToEnd(TweenManager& manager, detail::TweenNode& node);
    // Recomputes a sequence's duration and its children's spans.
    static void Layout(TweenManager& manager, detail::TweenNode& sequence);
    // Marks the sequences holding a node for a new layout.
    static void MarkDirty(TweenManager& manager, detail::TweenNode& node);
    // Forgets a child's progress so its parent's next pass plays it from the start.
    static void ResetForPass(detail::TweenNode& node);
    // Runs a node's hook; false when the node died in it.
    static bool Fire(detail::TweenNode& node, TweenCallback& hook);

  private:
    struct Moment {
        int loop = 0;
        double t = 0.0;  // seconds into that loop
        bool atEnd = false;
    };
    static Moment Locate(const detail::TweenNode& node, double to);
    static double Total(const detail::TweenNode& node);
    static int FiniteLoops(const detail::TweenNode& node);
    static double Eased(const detail::TweenNode& node, double f);
    static void ApplyAt(detail::TweenNode& node, int loop, double fraction);
    static bool DriveLeaf(TweenManager& manager, detail::TweenNode& node, double to);
    static bool DriveSequence(TweenManager& manager, detail::TweenNode& node, double to);
    static void BeginPass(TweenManager& manager, detail::TweenNode& node, int pass);
    static bool Backwards(const detail::TweenNode& node, int pass);
    static double PositionAt(const detail::TweenNode& node, int loop, double t);
    static bool Sweep(TweenManager& manager, detail::TweenNode& node, double target);
    static double NextEvent(TweenManager& manager, const detail::TweenNode& node, double from,
                            double to);
    static bool ProcessSegment(TweenManager& manager, detail::TweenNode& node, double b, bool up);
    static bool FireEntry(detail::TweenNode& node, std::size_t i);
};

}  // namespace engine
