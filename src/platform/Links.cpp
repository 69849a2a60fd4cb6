#include "platform/Links.h"

#include "engine/util/Log.h"

namespace platform {

namespace {

std::vector<std::string>& Opened() {
    static std::vector<std::string> links;
    return links;
}

}  // namespace

void OpenLink(const std::string& url) {
    engine::log::Info("opening link {}", url);
    Opened().push_back(url);
}

const std::vector<std::string>& OpenedLinks() {
    return Opened();
}

void ClearOpenedLinks() {
    Opened().clear();
}

}  // namespace platform
