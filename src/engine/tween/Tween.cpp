/*
 * Turns calls on a lightweight tween reference into reads and writes of the pooled node it names.
 * Each operation first finds the node through the manager by index and generation, and returns a
 * neutral value or does nothing when that fails. Queries and setters touch node fields directly,
 * while kill, complete and restart go to the manager, which knows whether the node is being
 * stepped. Delay and loop changes also mark the timeline layout dirty, and Duration lays it out
 * again on demand.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenTimeline.h"
#include "engine/util/Log.h"

namespace engine {

using detail::TweenNode;

// The lifetime watch is tested before m_manager is dereferenced, because the raw pointer dangles
// once the manager is destroyed.
TweenManager* TweenRef::LiveManager() const {
    if (!m_manager || m_managerAlive.Expired()) return nullptr;
    return m_manager->Resolve(m_index, m_generation) ? m_manager : nullptr;
}

// Declares `manager` and `node` in the calling function, so use it once per scope and as a
// statement of its own. An empty argument gives a plain return for void functions. The second
// Resolve cannot yield null, since nothing runs between it and the check in LiveManager.
#define QUILL_NODE_OR(fallback)            \
    TweenManager* manager = LiveManager(); \
    if (!manager) return fallback;         \
    TweenNode& node = *manager->Resolve(m_index, m_generation)

bool TweenRef::IsActive() const {
    return LiveManager() != nullptr;
}

bool TweenRef::IsPlaying() const {
    QUILL_NODE_OR(false);
    return !node.paused && !node.completed && !node.completeFired;
}

bool TweenRef::IsComplete() const {
    QUILL_NODE_OR(false);
    return node.completed || node.completeFired;
}

bool TweenRef::IsNested() const {
    QUILL_NODE_OR(false);
    return node.Nested();
}

bool TweenRef::IsSequence() const {
    QUILL_NODE_OR(false);
    return node.isSequence;
}

double TweenRef::Elapsed() const {
    QUILL_NODE_OR(0.0);
    // node.elapsed counts the delay too: with a delay of 0.5 and 0.2 elapsed the difference is
    // -0.3, which reads as 0.
    return std::max(0.0, node.elapsed - node.delay);
}

double TweenRef::Duration(bool includeLoops) const {
    QUILL_NODE_OR(0.0);
    if (node.isSequence && node.layoutDirty) TweenTimeline::Layout(*manager, node);
    if (!includeLoops) return node.duration;
    // Only a top-level tween reports infinity; a nested one takes its finite count from
    // LoopCount().
    if (node.loops < 0 && !node.Nested()) return std::numeric_limits<double>::infinity();
    return node.duration * node.LoopCount();
}

int TweenRef::CompletedLoops() const {
    QUILL_NODE_OR(0);
    return node.completedLoops;
}

void TweenRef::Kill(bool complete) const {
    QUILL_NODE_OR();
    manager->KillNode(node, complete);
}

void TweenRef::Complete() const {
    QUILL_NODE_OR();
    manager->CompleteNode(node);
}

void TweenRef::Restart() const {
    QUILL_NODE_OR();
    manager->RestartNode(node);
}

void TweenRef::SetEaseImpl(Ease ease) const {
    QUILL_NODE_OR();
    // Custom without a curve has nothing to evaluate, so it falls back to Linear.
    node.ease = ease == Ease::Custom ? Ease::Linear : ease;
    node.curve = EaseCurve{};
}

void TweenRef::SetEaseCurveImpl(const EaseCurve& curve) const {
    QUILL_NODE_OR();
    node.ease = Ease::Custom;
    node.curve = curve;
}

void TweenRef::SetDelayImpl(float seconds) const {
    QUILL_NODE_OR();
    node.delay = std::max(0.0f, seconds);
    TweenTimeline::MarkDirty(*manager, node);
}

void TweenRef::SetLoopsImpl(int count, LoopType type) const {
    QUILL_NODE_OR();
    // Normalises the count: -5 becomes -1 (forever), 0 becomes 1, and 3 stays 3.
    node.loops = count < 0 ? -1 : std::max(1, count);
    node.loopType = type;
    TweenTimeline::MarkDirty(*manager, node);
}

void TweenRef::SetRelativeImpl(bool relative) const {
    QUILL_NODE_OR();
    node.relative = relative;
}

void TweenRef::SetUpdateImpl(UpdateType type) const {
    QUILL_NODE_OR();
    node.update = type;
}

void TweenRef::SetAutoKillImpl(bool autoKill) const {
    QUILL_NODE_OR();
    node.autoKill = autoKill;
}

void TweenRef::SetLinkImpl(const Lifetime::Watch& owner) const {
    QUILL_NODE_OR();
    node.linked = true;
    node.link = owner;
    // The key is kept beside the watch so that KillOwnedBy can match owners by comparing pointers.
    node.linkKey = owner.Key();
}

void TweenRef::SetTargetImpl(const void* target) const {
    QUILL_NODE_OR();
    node.target = target;
}

void TweenRef::SetHookImpl(Hook hook, TweenCallback callback) const {
    QUILL_NODE_OR();
    switch (hook) {
        case Hook::Start:
            // Each hook has one slot, so a second callback replaces the first.
            node.onStart = std::move(callback);
            break;
        case Hook::Update:
            node.onUpdate = std::move(callback);
            break;
        case Hook::StepComplete:
            node.onStepComplete = std::move(callback);
            break;
        case Hook::Complete:
            node.onComplete = std::move(callback);
            break;
        case Hook::Kill:
            node.onKill = std::move(callback);
            break;
    }
}

void TweenRef::SetPausedImpl(bool paused) const {
    QUILL_NODE_OR();
    node.paused = paused;
}

const TweenHandle& TweenHandle::From(float from, bool setNow) const {
    FromImpl(&from, detail::kKindFloat, setNow);
    return *this;
}
const TweenHandle& TweenHandle::From(int from, bool setNow) const {
    FromImpl(&from, detail::kKindInt, setNow);
    return *this;
}
const TweenHandle& TweenHandle::From(Vec2 from, bool setNow) const {
    FromImpl(&from, detail::kKindVec2, setNow);
    return *this;
}
const TweenHandle& TweenHandle::From(Vec3 from, bool setNow) const {
    FromImpl(&from, detail::kKindVec3, setNow);
    return *this;
}
const TweenHandle& TweenHandle::From(Color from, bool setNow) const {
    FromImpl(&from, detail::kKindColor, setNow);
    return *this;
}

void TweenHandle::FromImpl(const void* value, int kind, bool setNow) const {
    QUILL_NODE_OR();
    // The plugin's From call is the last operand, so it runs only for a tween that has not
    // captured its start and has a plugin; a DelayedCall has none.
    if (node.captured || !node.plugin || !node.plugin->From(value, kind, setNow, node.relative)) {
        log::Warn("From ignored: the tween already started or drives another kind of value");
    }
}

#undef QUILL_NODE_OR

}  // namespace engine
