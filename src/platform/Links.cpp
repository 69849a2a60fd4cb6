/*
 * Records each address in one process-wide list and logs it; the list is handed out by reference,
 * so a reset empties what earlier callers hold.
 */
#include "platform/Links.h"

#include "engine/util/Log.h"

namespace platform {

namespace {

std::vector<std::string>& OpenedList() {
    static std::vector<std::string> list;
    return list;
}

}  // namespace

void Links::Open(const std::string& url) {
    engine::log::Info("link opened: {}", url);
    OpenedList().push_back(url);
}

const std::vector<std::string>& Links::Opened() {
    return OpenedList();
}

void Links::Reset() {
    OpenedList().clear();
}

}  // namespace platform
