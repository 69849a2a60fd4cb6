#include "engine/util/Log.h"

#include "engine/util/CrashTrail.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

namespace engine::log {
namespace {

constexpr std::string_view kPrefix = "Quillmere - ";
// Enough for a test to look back over one operation's lines without the ring growing unbounded.
constexpr std::size_t kCaptureLines = 256;

struct State {
    std::shared_ptr<spdlog::logger> logger;
    std::atomic<int> level{static_cast<int>(Level::Info)};
    std::atomic<bool> capturing{false};
    std::mutex captureMutex;
    std::deque<std::string> captured;

    State() {
        // The sink writes exactly the line we give it: the prefix is ours, and standard output
        // stays free for the control protocol.
        auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        logger = std::make_shared<spdlog::logger>("quillmere", std::move(sink));
        logger->set_pattern("%v");
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::trace);
    }
};

// Never destroyed: static destructors of other modules may still log while the program ends.
State& TheState() {
    static State* state = new State();
    return *state;
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Debug:
            return spdlog::level::debug;
        case Level::Info:
            return spdlog::level::info;
        case Level::Warn:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view message) {
    State& state = TheState();
    if (static_cast<int>(level) < state.level.load(std::memory_order_relaxed)) return;

    std::string line;
    line.reserve(kPrefix.size() + message.size());
    line.append(kPrefix);
    line.append(message);
    state.logger->log(ToSpd(level), line);
    crashtrail::NoteLogLine(line);

    if (state.capturing.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(state.captureMutex);
        state.captured.push_back(std::move(line));
        if (state.captured.size() > kCaptureLines) state.captured.pop_front();
    }
}

void SetLevel(Level level) {
    TheState().level.store(static_cast<int>(level), std::memory_order_relaxed);
}

void CaptureForTests(bool on) {
    State& state = TheState();
    std::lock_guard<std::mutex> lock(state.captureMutex);
    // Every switch starts from an empty ring, so a test sees only its own lines.
    state.captured.clear();
    state.capturing.store(on, std::memory_order_release);
}

std::vector<std::string> Captured() {
    State& state = TheState();
    std::lock_guard<std::mutex> lock(state.captureMutex);
    return std::vector<std::string>(state.captured.begin(), state.captured.end());
}

}  // namespace engine::log
