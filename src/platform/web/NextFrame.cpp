/*
 * Keeps one queue of calls and runs it in posting order, a batch at a time.
 */
#include "platform/web/NextFrame.h"

#include <utility>
#include <vector>

namespace platform::web {

namespace {

std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

}  // namespace

void PostNextFrame(std::function<void()> work) {
    Queue().push_back(std::move(work));
}

void RunNextFrameCalls() {
    std::vector<std::function<void()>> due;
    // Emptied before any call runs, so a call may post more without disturbing the loop.
    due.swap(Queue());
    for (auto& work : due)
        work();
}

bool HasNextFrameCalls() {
    return !Queue().empty();
}

}  // namespace platform::web
