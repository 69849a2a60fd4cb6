/*
 * Guards one process-wide folder path with a mutex and works out file paths from a copy of it, so
 * that no lock is held during disk work.
 */
#include "platform/DataFolder.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace platform {

namespace {
std::mutex g_mutex;
std::string g_folder;
}  // namespace

void DataFolder::Set(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_folder = folder;
}

std::string DataFolder::Get() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_folder;
}

std::string DataFolder::PathOf(const std::string& name) {
    std::string folder = Get();
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / name).string();
}

bool DataFolder::Ensure() {
    std::string folder = Get();
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories also returns false for a folder that was already there, so the answer
    // comes from this check.
    return std::filesystem::is_directory(folder, ec);
}

}  // namespace platform
