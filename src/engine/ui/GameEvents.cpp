/*
 * Keeps a process-wide table of named events and delivers each send to the listeners of that name,
 * then to the catch-all ones. Listening creates a name's event on first use, while sending and
 * counting just look it up. Both kinds of listener sit in one registry, so removal by handle
 * searches the named events before the catch-all one.
 */
#include "engine/ui/GameEvents.h"

#include <map>
#include <memory>

#include "engine/util/Log.h"

namespace engine {

namespace {

struct Registry {
    // Events are held by pointer so a listener that adds a new name during delivery cannot move
    // the event being delivered.
    std::map<std::string, std::unique_ptr<UiEvent<>>> byName;
    UiEvent<const std::string&> all;
};

Registry& Events() {
    static Registry registry;
    return registry;
}

UiEvent<>& EventOf(const std::string& name) {
    auto& slot = Events().byName[name];
    if (!slot) slot = std::make_unique<UiEvent<>>();
    return *slot;
}

}  // namespace

std::uint64_t NextListenerId() {
    static std::uint64_t next = 0;
    return ++next;
}

void GameEvents::Send(const std::string& name) {
    log::Debug("game event \"{}\"", name);
    // A lookup with find adds no entry, so sending a name nobody has listened to leaves the map as
    // it was.
    auto it = Events().byName.find(name);
    if (it != Events().byName.end()) it->second->Invoke();
    Events().all.Invoke(name);
}

ListenerHandle GameEvents::Listen(const std::string& name, Handler handler) {
    return EventOf(name).AddListener(std::move(handler));
}

ListenerHandle GameEvents::Listen(const std::string& name, Handler handler, Lifetime::Watch owner) {
    return EventOf(name).AddListener(std::move(handler), std::move(owner));
}

ListenerHandle GameEvents::ListenAll(std::function<void(const std::string&)> handler) {
    return Events().all.AddListener(std::move(handler));
}

bool GameEvents::Remove(ListenerHandle handle) {
    if (!handle) return false;
    for (auto& [name, event] : Events().byName)
        if (event->RemoveListener(handle)) return true;
    return Events().all.RemoveListener(handle);
}

int GameEvents::ListenerCount(const std::string& name) {
    auto it = Events().byName.find(name);
    return it == Events().byName.end() ? 0 : it->second->ListenerCount();
}

void GameEvents::Clear() {
    // The emptied events stay in the map, so clearing from inside a listener does not destroy the
    // event being delivered.
    for (auto& [name, event] : Events().byName)
        event->RemoveAllListeners();
    Events().all.RemoveAllListeners();
}

}  // namespace engine
