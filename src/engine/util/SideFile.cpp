/*
 * Makes side-file names from the path, process id and a shared atomic call counter.
 */
#include "engine/util/SideFile.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>

namespace engine {

std::string SideFileFor(const std::string& path) {
    static std::atomic<unsigned long> next{0};
    // In process 12, the first call for "a.png" gives "a.png.12-0.part", in the same folder.
    return fmt::format("{}.{}-{}.part", path, static_cast<long>(::getpid()), next++);
}

}  // namespace engine
