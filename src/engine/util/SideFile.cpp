#include "engine/util/SideFile.h"

#include <unistd.h>
#include <atomic>

#include <fmt/format.h>

namespace engine {

std::string SideFileFor(const std::string& path) {
    static std::atomic<unsigned long> next{0};
    return fmt::format("{}.{}-{}.part", path, static_cast<long>(::getpid()), next++);
}

}  // namespace engine
