/*
 * Builds a sequence's timeline by turning each builder call into a change on its node: a sorted
 * entry for a child or callback, or moved positions and a moved minimum end for an interval. The
 * public adders all go through Add, which does nothing without a live manager, refreshes a dirty
 * layout before measuring from it and marks it dirty again after a change. An accepted child gets
 * this node as its parent, and that chain is what the cycle check walks.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenTimeline.h"
#include "engine/util/Log.h"

namespace engine {

using detail::kNoNode;
using detail::SequenceEntry;
using detail::TweenNode;

namespace {

enum Where : int {
    kAppend,
    kPrepend,
    kJoin,
    kInsert,
    kAppendInterval,
    kPrependInterval,
    kAppendCallback,
    kInsertCallback,
};

void InsertEntry(TweenNode& s, SequenceEntry entry) {
    entry.order = s.nextOrder++;
    // After every entry at the same position: ties keep the order of adding.
    auto at = std::upper_bound(s.entries.begin(), s.entries.end(), entry.position,
                               [](double p, const SequenceEntry& e) { return p < e.position; });
    s.entries.insert(at, std::move(entry));
}

// Moves minEnd and lastInsert along with the entries, so trailing gaps keep their length and a
// later Join still lines up with its partner. The equal shift keeps the entries sorted.
void Shift(TweenNode& s, double by) {
    for (SequenceEntry& e : s.entries)
        e.position += by;
    s.minEnd += by;
    s.lastInsert += by;
}

}  // namespace

const Sequence& Sequence::Append(const TweenRef& child) const {
    Add(kAppend, 0.0f, &child, nullptr);
    return *this;
}
const Sequence& Sequence::Prepend(const TweenRef& child) const {
    Add(kPrepend, 0.0f, &child, nullptr);
    return *this;
}
const Sequence& Sequence::Join(const TweenRef& child) const {
    Add(kJoin, 0.0f, &child, nullptr);
    return *this;
}
const Sequence& Sequence::Insert(float position, const TweenRef& child) const {
    Add(kInsert, position, &child, nullptr);
    return *this;
}
const Sequence& Sequence::AppendInterval(float seconds) const {
    Add(kAppendInterval, seconds, nullptr, nullptr);
    return *this;
}
const Sequence& Sequence::PrependInterval(float seconds) const {
    Add(kPrependInterval, seconds, nullptr, nullptr);
    return *this;
}
const Sequence& Sequence::AppendCallback(TweenCallback callback) const {
    Add(kAppendCallback, 0.0f, nullptr, std::move(callback));
    return *this;
}
const Sequence& Sequence::InsertCallback(float position, TweenCallback callback) const {
    Add(kInsertCallback, position, nullptr, std::move(callback));
    return *this;
}

double Sequence::Position() const {
    TweenManager* manager = LiveManager();
    if (!manager) return 0.0;
    const TweenNode& node = *manager->Resolve(m_index, m_generation);
    return std::clamp(node.position, 0.0, node.duration);
}

void Sequence::Add(int where, float position, const TweenRef* child, TweenCallback callback) const {
    TweenManager* manager = LiveManager();
    if (!manager) return;
    TweenNode& self = *manager->Resolve(m_index, m_generation);
    if (manager->IsBusy(self)) {
        log::Warn("a sequence cannot change while its own timeline runs; ignored");
        return;
    }
    // The duration can be stale while the layout is dirty, and the end used for appending is read
    // from it. Two appends in a row need this for the second to start where the first ends.
    if (self.layoutDirty) TweenTimeline::Layout(*manager, self);
    const double end = self.duration;
    // Negative positions and interval lengths count as 0, so an interval cannot pull entries
    // earlier.
    const double at = std::max(0.0, static_cast<double>(position));

    // Intervals and callbacks finish in this switch and leave lastInsert at the last tween, so a
    // Join after them still starts with that tween. The four child placements go on to the checks
    // below.
    switch (where) {
        case kAppendInterval:
            // A trailing interval has no entry; minEnd alone records it. With the end at 3, an
            // interval of 2 makes minEnd 5.
            self.minEnd = std::max(self.minEnd, end + at);
            TweenTimeline::MarkDirty(*manager, self);
            return;
        case kPrependInterval:
            Shift(self, at);
            TweenTimeline::MarkDirty(*manager, self);
            return;
        case kAppendCallback:
        case kInsertCallback: {
            SequenceEntry entry;
            entry.position = where == kAppendCallback ? end : at;
            entry.callback = std::move(callback);
            InsertEntry(self, std::move(entry));
            TweenTimeline::MarkDirty(*manager, self);
            return;
        }
        default:
            break;
    }

    // The manager is compared before resolving because an index from another manager could name an
    // unrelated node in this one.
    TweenNode* c = child && child->m_manager == manager && !child->m_managerAlive.Expired()
                       ? manager->Resolve(child->m_index, child->m_generation)
                       : nullptr;
    if (!c) {
        log::Warn("sequence: the tween to add is dead or belongs to another manager; ignored");
        return;
    }
    bool cycle = c == &self;
    // Climbs from this sequence through its parents. If A holds B, adding A to B finds A on the
    // way up and is refused, since the link would close a loop.
    for (std::uint32_t p = self.parent; p != kNoNode && !cycle; p = manager->m_nodes[p]->parent) {
        cycle = p == c->index;
    }
    if (cycle || c->Nested() || c->driving) {
        log::Warn(
            "sequence: the tween to add is already nested, running, or holds this sequence; "
            "ignored");
        return;
    }
    // The child's span is copied into the entry below, so a nested sequence needs a current layout
    // first.
    if (c->isSequence && c->layoutDirty) TweenTimeline::Layout(*manager, *c);

    SequenceEntry entry;
    entry.child = c->index;
    entry.childGeneration = c->generation;
    entry.span = c->ChildSpan();
    switch (where) {
        case kAppend:
            entry.position = end;
            break;
        case kPrepend:
            // Shifts before the new entry is inserted, so only the older ones move: entries at 0
            // and 2 with a new span of 1.5 go to 1.5 and 3.5, and the new one takes 0.
            Shift(self, entry.span);
            entry.position = 0.0;
            break;
        case kJoin:
            entry.position = self.lastInsert;
            break;
        default:
            entry.position = at;
            break;
    }
    // Set only after the switch, because Join reads the previous value.
    self.lastInsert = entry.position;
    // From now on the sequence steps it, from its beginning.
    c->parent = self.index;
    c->completed = false;
    TweenTimeline::ResetForPass(*c);
    InsertEntry(self, std::move(entry));
    TweenTimeline::MarkDirty(*manager, self);
}

}  // namespace engine
