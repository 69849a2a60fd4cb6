/*
 * Keeps tweens and sequences in a pool of nodes, steps the top-level ones and handles their death.
 * Pass drives each root through TweenTimeline, which may run user callbacks that create, kill or
 * complete other tweens. To keep the lists and nodes valid meanwhile, new roots, completions of a
 * tree being stepped and storage release are queued. FlushDeferred works these completions and
 * releases off once the busy depth is back at zero. Indices are reused, so the generation, raised
 * at each death, tells an old handle from the node's new user.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/TweenTimeline.h"
#include "engine/util/Log.h"

namespace engine {

using detail::kNoNode;
using detail::TweenNode;

TweenManager* TweenManager::s_current = nullptr;

namespace {

// Marks the manager busy while tween code runs user callbacks; leaving the outermost scope
// recycles what died meanwhile and runs the completions that had to wait.
class BusyScope {
  public:
    // The scope only counts. The deferred work is done by FlushDeferred, which callers invoke
    // after the scope has closed, because it returns at once while the depth is above zero.
    explicit BusyScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~BusyScope() { --m_depth; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    int& m_depth;
};

}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // Ended before the members are destroyed, so a handle used by a destructor of some captured
    // object already finds the manager expired.
    m_lifetime.End();
    // Another manager may have been installed since; that one stays current.
    if (s_current == this) s_current = nullptr;
}

void TweenManager::Install(TweenManager* manager) {
    s_current = manager;
}

TweenManager* TweenManager::Current() {
    return s_current;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    // The total covers all nodes in the pool, live or free. With 10 nodes present, a request for 8
    // and 4 adds two.
    const std::size_t total =
        static_cast<std::size_t>(std::max(0, tweens) + std::max(0, sequences));
    m_nodes.reserve(total);
    m_free.reserve(total);
    m_roots.reserve(total);
    m_pendingRoots.reserve(total);
    m_pendingRelease.reserve(total);
    std::vector<std::uint32_t> fresh;
    // From an empty pool and a total of 3, fresh holds 0, 1, 2 and m_free receives 2, 1, 0.
    // Allocate pops from the back and so hands out 0 first.
    while (m_nodes.size() < total) {
        auto node = std::make_unique<TweenNode>();
        node->index = static_cast<std::uint32_t>(m_nodes.size());
        fresh.push_back(node->index);
        m_nodes.push_back(std::move(node));
    }
    // The lowest indices are handed out first.
    m_free.insert(m_free.end(), fresh.rbegin(), fresh.rend());
}

void TweenManager::SetDefaultEase(Ease ease) {
    // There is no curve to go with a Custom default, so Linear takes its place.
    m_defaultEase = ease == Ease::Custom ? Ease::Linear : ease;
}

// Both tests matter: after a kill raises the generation from 4 to 5, a handle holding 4 gets null,
// even when the slot is alive again for another tween.
TweenNode* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) const {
    if (index >= m_nodes.size()) return nullptr;
    TweenNode* node = m_nodes[index].get();
    return node->alive && node->generation == generation ? node : nullptr;
}

TweenNode& TweenManager::Allocate(bool sequence) {
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_nodes.size());
        m_nodes.push_back(std::make_unique<TweenNode>());
    }
    // The reference survives later growth of m_nodes, since the vector holds pointers and the node
    // itself does not move.
    TweenNode& node = *m_nodes[index];
    // A recycled node keeps its generation (already moved on when it died) and the storage of
    // its entry list.
    const std::uint32_t generation = node.generation;
    std::vector<detail::SequenceEntry> entries = std::move(node.entries);
    entries.clear();
    node = TweenNode{};
    node.index = index;
    node.generation = generation;
    node.entries = std::move(entries);
    node.alive = true;
    node.isSequence = sequence;
    node.ease = sequence ? Ease::Linear : m_defaultEase;
    // MarkDead lowers the same counter, chosen by isSequence, so that flag must not change while
    // the node lives.
    ++(sequence ? m_liveSequences : m_liveTweens);
    (m_passDepth > 0 ? m_pendingRoots : m_roots).push_back(index);
    return node;
}

template <class H>
H TweenManager::HandleOf(const TweenNode& node) {
    return H(this, m_lifetime.Observe(), node.index, node.generation);
}

// A negative duration becomes 0. The plugin may be null, as in DelayedCall.
TweenHandle TweenManager::MakeTween(std::unique_ptr<detail::TweenPlugin> plugin, float duration) {
    TweenNode& node = Allocate(false);
    node.plugin = std::move(plugin);
    node.duration = std::max(0.0f, duration);
    return HandleOf<TweenHandle>(node);
}

template <TweenValue T>
TweenHandle TweenManager::To(TweenGetter<std::type_identity_t<T>> getter,
                             TweenSetter<std::type_identity_t<T>> setter, T end, float duration) {
    return MakeTween(detail::MakeValuePlugin<T>(std::move(getter), std::move(setter), end),
                     duration);
}

template <TweenValue T>
TweenHandle TweenManager::FromTo(TweenSetter<std::type_identity_t<T>> setter, T from, T to,
                                 float duration) {
    return MakeTween(detail::MakeFromToPlugin<T>(std::move(setter), from, to), duration);
}

// The template bodies are visible only in this source file, so other files can link To and FromTo
// only for the types instantiated here. A new value type needs a line here and a matching extern
// declaration in the header.
template TweenHandle TweenManager::To<float>(TweenGetter<float>, TweenSetter<float>, float, float);
template TweenHandle TweenManager::To<int>(TweenGetter<int>, TweenSetter<int>, int, float);
template TweenHandle TweenManager::To<Vec2>(TweenGetter<Vec2>, TweenSetter<Vec2>, Vec2, float);
template TweenHandle TweenManager::To<Vec3>(TweenGetter<Vec3>, TweenSetter<Vec3>, Vec3, float);
template TweenHandle TweenManager::To<Color>(TweenGetter<Color>, TweenSetter<Color>, Color, float);
template TweenHandle TweenManager::FromTo<float>(TweenSetter<float>, float, float, float);
template TweenHandle TweenManager::FromTo<int>(TweenSetter<int>, int, int, float);
template TweenHandle TweenManager::FromTo<Vec2>(TweenSetter<Vec2>, Vec2, Vec2, float);
template TweenHandle TweenManager::FromTo<Vec3>(TweenSetter<Vec3>, Vec3, Vec3, float);
template TweenHandle TweenManager::FromTo<Color>(TweenSetter<Color>, Color, Color, float);

TweenHandle TweenManager::Path(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter,
                               std::vector<Vec3> waypoints, float duration, PathOptions options) {
    return MakeTween(detail::MakePathPlugin(std::move(getter), std::move(setter),
                                            std::move(waypoints), std::move(options)),
                     duration);
}

TweenHandle TweenManager::Shake(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, float duration,
                                Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    TweenHandle h =
        MakeTween(detail::MakeShakePlugin(std::move(getter), std::move(setter), duration, strength,
                                          vibrato, randomness, fadeOut),
                  duration);
    // Replaces the default ease that Allocate assigned. SetEase returns a reference to the local
    // h, and the by-value return copies it out before h goes.
    return h.SetEase(Ease::Linear);
}

TweenHandle TweenManager::Punch(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 punch,
                                float duration, int vibrato, float elasticity) {
    TweenHandle h = MakeTween(detail::MakePunchPlugin(std::move(getter), std::move(setter), punch,
                                                      duration, vibrato, elasticity),
                              duration);
    return h.SetEase(Ease::Linear);
}

TweenHandle TweenManager::Text(TextSetter setter, std::string text, float duration, bool richText) {
    TweenHandle h =
        MakeTween(detail::MakeTextPlugin(std::move(setter), std::move(text), richText), duration);
    return h.SetEase(Ease::Linear);
}

TweenHandle TweenManager::DelayedCall(float delay, TweenCallback callback) {
    // With zero duration only the delay takes time. The callback sits in the OnComplete slot, so
    // calling OnComplete on the returned handle replaces it.
    TweenHandle h = MakeTween(nullptr, 0.0f);
    return h.SetDelay(delay).OnComplete(std::move(callback));
}

Sequence TweenManager::CreateSequence() {
    return HandleOf<Sequence>(Allocate(true));
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    Pass(scaledDt, unscaledDt, 0.0);
}

void TweenManager::FixedUpdate(float fixedDt) {
    // The zero steps make Pass skip Normal and Unscaled tweens, just as Update skips Fixed ones.
    Pass(0.0, 0.0, fixedDt);
}

void TweenManager::Pass(double normalDt, double unscaledDt, double fixedDt) {
    // A nested pass would step nodes that are already in the middle of a step, so it is refused.
    if (m_passDepth > 0) {
        log::Warn("tween pass started from inside a tween callback; ignored");
        return;
    }
    {
        BusyScope busy(m_busyDepth);
        ++m_passDepth;
        // Nodes made during the pass wait in m_pendingRoots, so the list is stable here.
        for (std::size_t i = 0; i < m_roots.size(); ++i) {
            TweenNode& n = *m_nodes[m_roots[i]];
            // Children are skipped because their sequence drives them. Dead entries can still be
            // listed here, since m_roots is only cleaned in FlushDeferred.
            if (!n.alive || n.Nested() || n.paused || n.completed) continue;
            const double dt = n.update == UpdateType::Normal     ? normalDt
                              : n.update == UpdateType::Unscaled ? unscaledDt
                                                                 : fixedDt;
            // Written as a negation so that a NaN step is rejected along with zero and negative
            // ones.
            if (!(dt > 0.0)) continue;
            // A negative elapsed time counts as 0, so the first step of such a node lands exactly
            // on dt.
            const double from = n.elapsed < 0.0 ? 0.0 : n.elapsed;
            TweenTimeline::Drive(*this, n, from + dt);
            // Callbacks in Drive may have killed the node or put it into a sequence, so its state
            // is read again.
            if (n.alive && !n.Nested() && n.completeFired) {
                if (n.autoKill) {
                    KillNode(n, false);
                } else {
                    // Keeps later passes from stepping it until RestartNode clears the flag.
                    n.completed = true;
                }
            }
            // The root's step has ended, so completions requested from inside it can run now
            // instead of waiting for the end of the pass.
            if (!m_pendingCompletes.empty()) RunPendingCompletes();
        }
        --m_passDepth;
        m_roots.insert(m_roots.end(), m_pendingRoots.begin(), m_pendingRoots.end());
        m_pendingRoots.clear();
    }
    FlushDeferred();
}

// Climbs from the node to its root. A child counts as busy while its sequence is stepped, even if
// the child itself is not being driven.
bool TweenManager::IsBusy(const TweenNode& node) const {
    const TweenNode* p = &node;
    while (true) {
        if (p->driving) return true;
        if (p->parent == kNoNode) return false;
        p = m_nodes[p->parent].get();
    }
}

void TweenManager::KillNode(TweenNode& node, bool complete) {
    if (!node.alive) return;
    {
        BusyScope busy(m_busyDepth);
        if (complete) {
            if (IsBusy(node)) {
                // The node stays alive for now. Storing index and generation instead of a pointer
                // lets RunPendingCompletes drop the request if the node dies first.
                m_pendingCompletes.push_back({node.index, node.generation, true});
                return;
            }
            TweenTimeline::DriveToEnd(*this, node);
        }
        // Driving to the end runs callbacks, and one of them may already have killed the node; the
        // test prevents a second death.
        if (node.alive) {
            MarkDead(node);
            FireKills(node);
        }
    }
    FlushDeferred();
}

void TweenManager::CompleteNode(TweenNode& node) {
    if (!node.alive) return;
    // A top-level auto-kill tween dies on completion, so this is the same as a completing kill.
    // Nested children and tweens that are kept go on below.
    if (!node.Nested() && node.autoKill) {
        KillNode(node, true);
        return;
    }
    {
        BusyScope busy(m_busyDepth);
        if (IsBusy(node)) {
            m_pendingCompletes.push_back({node.index, node.generation, false});
            return;
        }
        TweenTimeline::DriveToEnd(*this, node);
        // Only a top-level node is flagged: Pass reads the flag on roots, while a child must stay
        // playable by its sequence.
        if (node.alive && !node.Nested()) node.completed = true;
    }
    FlushDeferred();
}

void TweenManager::RestartNode(TweenNode& node) {
    // A child's position belongs to its sequence's timeline, so it cannot be rewound alone.
    if (node.Nested()) return;
    if (IsBusy(node)) {
        log::Warn("a tween cannot restart from inside its own step; ignored");
        return;
    }
    TweenTimeline::ResetForPass(node);
    node.completed = false;
    node.passIndex = 0;
}

void TweenManager::MarkDead(TweenNode& node) {
    if (!node.alive) return;
    // Everything in the tree reads as dead before any OnKill runs.
    node.alive = false;
    // Raising the generation turns all handles to this node stale at once, before its storage is
    // released.
    ++node.generation;
    node.killPending = true;
    --(node.isSequence ? m_liveSequences : m_liveTweens);
    // Release has to wait, as the node or one of its callbacks may still be on the call stack. The
    // entries also stay, because FireKills walks them.
    m_pendingRelease.push_back(node.index);
    for (const detail::SequenceEntry& e : node.entries) {
        if (e.child == kNoNode) continue;
        if (TweenNode* c = Resolve(e.child, e.childGeneration)) MarkDead(*c);
    }
}

// Fires OnKill for the children first, then for the node itself. A child that was killed earlier
// on its own has killPending cleared and is not reported twice.
void TweenManager::FireKills(TweenNode& node) {
    for (const detail::SequenceEntry& e : node.entries) {
        if (e.child == kNoNode || e.child >= m_nodes.size()) continue;
        // If the entry stored generation 7, MarkDead left the child at 8, which matches 7 + 1. A
        // slot that has moved on further belongs to some other tween.
        TweenNode& c = *m_nodes[e.child];
        // The child died with this node exactly when its generation moved on by one.
        if (c.killPending && !c.alive && c.generation == e.childGeneration + 1) FireKills(c);
    }
    // Cleared before the callback runs, so a nested call cannot fire it again.
    node.killPending = false;
    TweenTimeline::Fire(node, node.onKill);
}

void TweenManager::RunPendingCompletes() {
    // Requests made while their tree was stepping; any still stepping wait for later.
    std::vector<PendingComplete> work;
    // Swapping first lets callbacks queue new requests without disturbing the loop over work.
    work.swap(m_pendingCompletes);
    for (const PendingComplete& p : work) {
        TweenNode* node = Resolve(p.index, p.generation);
        if (!node) continue;
        if (IsBusy(*node)) {
            m_pendingCompletes.push_back(p);
        } else if (p.kill) {
            KillNode(*node, true);
        } else {
            CompleteNode(*node);
        }
    }
}

// Completions run before releases because they can kill more nodes, which then join the same
// release. m_flushing stops the FlushDeferred calls inside KillNode and CompleteNode from starting
// over in the middle.
void TweenManager::FlushDeferred() {
    if (m_busyDepth > 0 || m_flushing) return;
    m_flushing = true;
    if (!m_pendingCompletes.empty()) RunPendingCompletes();
    if (!m_pendingRelease.empty()) {
        // Stale root entries go first, so a recycled index is never listed twice.
        m_roots.erase(std::remove_if(m_roots.begin(), m_roots.end(),
                                     [&](std::uint32_t i) {
                                         // remove_if keeps the order of the remaining roots, so
                                         // they are still stepped in the order they were listed.
                                         const TweenNode& n = *m_nodes[i];
                                         return !n.alive || n.Nested();
                                     }),
                      m_roots.end());
        for (std::uint32_t i : m_pendingRelease)
            Release(*m_nodes[i]);
        m_pendingRelease.clear();
    }
    m_flushing = false;
}

// Drops plugin and callbacks here, not at reuse, so that whatever they captured is freed without
// waiting for Allocate. Clearing the entries keeps their capacity for the next user of the slot.
void TweenManager::Release(TweenNode& node) {
    node.plugin.reset();
    node.onStart = nullptr;
    node.onUpdate = nullptr;
    node.onStepComplete = nullptr;
    node.onComplete = nullptr;
    node.onKill = nullptr;
    node.curve = EaseCurve{};
    node.link = Lifetime::Watch{};
    node.entries.clear();
    m_free.push_back(node.index);
}

void TweenManager::KillOwnedBy(const void* ownerKey, bool complete) {
    if (!ownerKey) return;
    {
        // Holding the scope over the whole scan delays the flush in each KillNode, so no slot is
        // recycled while the loop runs.
        BusyScope busy(m_busyDepth);
        // The size is read again on each turn because callbacks may add nodes; indexing stays
        // valid when the vector reallocates, where an iterator would not.
        for (std::size_t i = 0; i < m_nodes.size(); ++i) {
            TweenNode& n = *m_nodes[i];
            if (n.alive && n.linked && n.linkKey == ownerKey) KillNode(n, complete);
        }
    }
    FlushDeferred();
}

void TweenManager::KillTarget(const void* target, bool complete) {
    // A null target would otherwise match live nodes whose target is null.
    if (!target) return;
    {
        BusyScope busy(m_busyDepth);
        for (std::size_t i = 0; i < m_nodes.size(); ++i) {
            TweenNode& n = *m_nodes[i];
            if (n.alive && n.target == target) KillNode(n, complete);
        }
    }
    FlushDeferred();
}

void TweenManager::KillAll(bool complete) {
    {
        BusyScope busy(m_busyDepth);
        // The count is fixed up front, so nodes that callbacks append to the pool are not visited,
        // and an OnKill that creates a new tween cannot keep the loop going.
        const std::size_t count = m_nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            TweenNode& n = *m_nodes[i];
            // Children are left to their sequence: killing the root marks its whole tree dead and
            // fires the children's OnKill before its own.
            if (n.alive && !n.Nested()) KillNode(n, complete);
        }
    }
    FlushDeferred();
}

// Scans the whole pool, free slots included, so the cost follows the pool's size and not the
// number of matches.
int TweenManager::CountTarget(const void* target) const {
    int count = 0;
    for (const auto& n : m_nodes) {
        if (n->alive && n->target == target) ++count;
    }
    return count;
}

}  // namespace engine
