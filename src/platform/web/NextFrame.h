#pragma once

#include <functional>

namespace platform::web {

// Work that a desktop stand-in hands to a worker thread runs here at the start of the next frame
// instead: the browser build has no threads (a std::thread aborts there).
// Queues a call for the start of the next frame.
void PostNextFrame(std::function<void()> work);
// Runs the calls queued before this one started (calls they queue wait for the frame after);
// the browser's frame callback and a wait for pending answers call it.
void RunNextFrameCalls();
// True while calls are queued.
bool HasNextFrameCalls();

}  // namespace platform::web
