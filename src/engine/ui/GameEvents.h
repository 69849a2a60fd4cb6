#pragma once

#include <functional>
#include <string>

#include "engine/ui/UiEvent.h"
#include "engine/util/Lifetime.h"

namespace engine {

// String game events: screens and managers talk by name ("MainSceneLoaded",
// "CloseSceneToLobby") without knowing each other. Delivery is immediate and synchronous, in the
// order listeners were added; a listener may listen, remove or send during delivery (an event sent
// from a listener is delivered at once, nested). Listeners live until removed, or until their
// owner is destroyed when they were added with one.
class GameEvents {
  public:
    using Handler = std::function<void()>;

    // Delivers the event to every listener of this name, then to the catch-all listeners.
    static void Send(const std::string& name);
    // Listens to one event name; the handle removes the listener.
    static ListenerHandle Listen(const std::string& name, Handler handler);
    // Listens to one event name for as long as the owner lives.
    static ListenerHandle Listen(const std::string& name, Handler handler, Lifetime::Watch owner);
    // Listens to every event (tools and logs); the handler receives the event's name.
    static ListenerHandle ListenAll(std::function<void(const std::string&)> handler);
    // Removes one listener of any name; false when no listener has this handle.
    static bool Remove(ListenerHandle handle);
    // Number of live listeners of a name.
    static int ListenerCount(const std::string& name);
    // Forgets every listener (a new engine run, a test).
    static void Clear();
};

}  // namespace engine
