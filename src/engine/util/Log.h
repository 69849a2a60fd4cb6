#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

// The debug log. Every line the game writes starts with "Quillmere - "; lines are diagnostics
// only and never drive behaviour. Logs go to standard error so that standard output stays free
// for the control protocol.
namespace engine::log {

enum class Level { Debug, Info, Warn, Error };

// Writes one line at the given level; the prefix is added here, never by callers. Safe from any
// thread (the analytics worker logs too).
void Write(Level level, std::string_view message);

// Lines below this level are dropped (default Info; tests and tools may lower or raise it).
void SetLevel(Level level);

// Remembers the last lines written (a ring of the newest 256), so tests can check that a fault was
// reported. Off by default; every call empties the ring. Safe from any thread.
void CaptureForTests(bool on);
// A copy of the captured lines, prefix included, oldest first.
std::vector<std::string> Captured();

template <typename... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warn(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace engine::log
