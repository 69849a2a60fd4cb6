#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/TweenTypes.h"
#include "engine/util/Lifetime.h"

// The storage of one tween or sequence. Internal to the tween library: only the manager, the
// handles and the timeline touch it.
namespace engine::detail {

// A boundary counts as reached this close to it, so steps of 1/60 s land on positions such as
// 0.2 in the frame whose accumulated time is 12/60.
constexpr double kTimeEpsilon = 1e-6;
constexpr std::uint32_t kNoNode = std::numeric_limits<std::uint32_t>::max();

// One item on a sequence's timeline: a child node or a callback.
struct SequenceEntry {
    double position = 0.0;    // start on the timeline, seconds before easing
    std::uint64_t order = 0;  // insertion order, breaks ties between equal positions
    std::uint32_t child = kNoNode;
    std::uint32_t childGeneration = 0;
    double span = 0.0;  // the child's length on the timeline (kept when it dies)
    TweenCallback callback;
};

struct TweenNode {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool alive = false;
    bool isSequence = false;

    // Timing.
    double delay = 0.0;
    double duration = 0.0;  // one loop; a sequence's comes from its layout
    int loops = 1;          // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    EaseCurve curve;
    UpdateType update = UpdateType::Normal;
    bool autoKill = true;
    bool relative = false;
    bool paused = false;

    // Owner and target.
    bool linked = false;
    Lifetime::Watch link;
    const void* linkKey = nullptr;
    const void* target = nullptr;

    // Place in a sequence.
    std::uint32_t parent = kNoNode;

    // Progress. elapsed < 0: not entered yet (in this pass of its parent).
    double elapsed = -1.0;
    bool started = false;        // OnStart has fired (once in its life)
    bool captured = false;       // start values taken
    bool completeFired = false;  // OnComplete fired in this pass of its parent
    bool completed = false;      // a top-level tween that reached its end and stays
    bool driving = false;        // its timeline code is on the stack
    bool killPending = false;    // marked dead, OnKill not fired yet
    bool entered = false;        // a sequence that began its first pass (in this parent pass)
    int completedLoops = 0;

    // Sequence timeline state.
    int passIndex = 0;        // the loop being played
    double position = -1.0;   // eased timeline position reached
    double mark = -1.0;       // furthest position reached in this pass (callbacks fire once)
    double minEnd = 0.0;      // end of the appended intervals
    double lastInsert = 0.0;  // where Join places
    std::uint64_t nextOrder = 0;
    bool layoutDirty = false;
    std::vector<SequenceEntry> entries;

    // Callbacks.
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;

    // What a tween drives (null for sequences and delayed calls).
    std::unique_ptr<TweenPlugin> plugin;

    // Number of loops a finite pass count uses (forever counts as one inside a sequence).
    int LoopCount() const { return loops < 0 ? 1 : (loops < 1 ? 1 : loops); }
    // The node's whole length: delay plus all loops; infinite for endless top-level loops.
    double FullSpan() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return delay + duration * LoopCount();
    }
    // Its length as a child of a sequence (endless loops play once there).
    double ChildSpan() const { return delay + duration * LoopCount(); }
    bool Nested() const { return parent != kNoNode; }
};

}  // namespace engine::detail
