#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/util/Lifetime.h"

namespace engine {

// Identifies one listener of a UiEvent (or of a game event); 0 is "no listener".
struct ListenerHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ListenerHandle&) const = default;
};

// The next listener id, unique over the whole run so a stale handle never removes a newer listener.
std::uint64_t NextListenerId();

// A list of listeners for one UI event (a click, a value change, a drawer opening). Listeners are
// added with a handle and removed by it. Invoking is safe while listeners add or remove others:
// a removed listener is skipped from then on, an added one first hears the next invocation. A
// listener bound to an owner's lifetime is dropped once the owner is destroyed, so a button never
// calls into a component that is gone.
template <typename... Args>
class UiEvent {
  public:
    using Handler = std::function<void(Args...)>;

    // Adds a listener; the handle removes it again.
    ListenerHandle AddListener(Handler handler) { return Add(std::move(handler), {}, false); }
    // Adds a listener that is silently dropped once the watched owner is destroyed.
    ListenerHandle AddListener(Handler handler, Lifetime::Watch owner) {
        return Add(std::move(handler), std::move(owner), true);
    }
    // Removes one listener; false when the handle names none of this event's listeners.
    bool RemoveListener(ListenerHandle handle) {
        for (Entry& e : m_entries) {
            if (e.id == handle.id && e.id != 0) {
                e.id = 0;
                m_dirty = true;
                Compact();
                return true;
            }
        }
        return false;
    }
    // Removes every listener.
    void RemoveAllListeners() {
        for (Entry& e : m_entries)
            e.id = 0;
        m_dirty = true;
        Compact();
    }
    // Calls every live listener in the order they were added.
    void Invoke(Args... args) {
        ++m_depth;
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_entries[i].id == 0) continue;
            if (m_entries[i].bound && m_entries[i].owner.Expired()) {
                m_entries[i].id = 0;
                m_dirty = true;
                continue;
            }
            // A copy: the listener may add listeners and so move the vector under our feet.
            Handler h = m_entries[i].handler;
            h(args...);
        }
        --m_depth;
        Compact();
    }
    // Number of live listeners (owners already destroyed are not counted).
    int ListenerCount() const {
        int n = 0;
        for (const Entry& e : m_entries)
            if (e.id != 0 && !(e.bound && e.owner.Expired())) ++n;
        return n;
    }

  private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
        Lifetime::Watch owner;
        bool bound;
    };

    ListenerHandle Add(Handler handler, Lifetime::Watch owner, bool bound) {
        ListenerHandle h{NextListenerId()};
        m_entries.push_back(Entry{h.id, std::move(handler), std::move(owner), bound});
        return h;
    }
    void Compact() {
        if (m_depth > 0 || !m_dirty) return;
        std::vector<Entry> kept;
        kept.reserve(m_entries.size());
        for (Entry& e : m_entries)
            if (e.id != 0) kept.push_back(std::move(e));
        m_entries = std::move(kept);
        m_dirty = false;
    }

    std::vector<Entry> m_entries;
    int m_depth = 0;
    bool m_dirty = false;
};

}  // namespace engine
