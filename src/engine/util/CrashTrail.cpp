#include "engine/util/CrashTrail.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

// Design notes. Each ring is an array of fixed slots and an ever-growing count of lines noted;
// a writer claims its slot with one atomic increment, so writers never wait on each other and a
// signal handler never waits on anything. A slot holds its length and bytes; a reader takes the
// newest min(count, slots) of them.
namespace engine::crashtrail {
namespace {

struct Slot {
    std::atomic<int> length{0};
    char bytes[kLineBytes] = {};
};

template <int N>
struct Ring {
    std::atomic<unsigned> count{0};
    Slot slots[N];

    void Note(std::string_view line) {
        const unsigned at = count.fetch_add(1, std::memory_order_relaxed) % N;
        Slot& slot = slots[at];
        const int length = static_cast<int>(std::min<std::size_t>(line.size(), kLineBytes));
        slot.length.store(0, std::memory_order_relaxed);
        std::memcpy(slot.bytes, line.data(), static_cast<std::size_t>(length));
        slot.length.store(length, std::memory_order_release);
    }

    // Calls emit(bytes, length) for each kept line, oldest first.
    template <typename Emit>
    void Each(Emit emit) const {
        const unsigned total = count.load(std::memory_order_acquire);
        const unsigned kept = std::min<unsigned>(total, N);
        for (unsigned i = total - kept; i != total; ++i) {
            const Slot& slot = slots[i % N];
            const int length = slot.length.load(std::memory_order_acquire);
            emit(slot.bytes, std::clamp(length, 0, kLineBytes));
        }
    }

    void Clear() {
        for (Slot& slot : slots)
            slot.length.store(0, std::memory_order_relaxed);
        count.store(0, std::memory_order_relaxed);
    }
};

// Constant-initialised, so they exist before any static constructor may log.
constinit Ring<kCommands> g_commands;
constinit Ring<kLogLines> g_logLines;

constexpr char kCommandsHeading[] = "last control commands, oldest first:\n";
constexpr char kLogHeading[] = "last log lines, oldest first:\n";

template <typename Out>
void Emit(Out out) {
    auto line = [&out](const char* bytes, int length) {
        out("  ", 2);
        out(bytes, static_cast<std::size_t>(length));
        out("\n", 1);
    };
    out(kCommandsHeading, sizeof kCommandsHeading - 1);
    g_commands.Each(line);
    out(kLogHeading, sizeof kLogHeading - 1);
    g_logLines.Each(line);
}

}  // namespace

void NoteCommand(std::string_view line) {
    g_commands.Note(line);
}

void NoteLogLine(std::string_view line) {
    g_logLines.Note(line);
}

void WriteTo(int fd) {
    Emit([fd](const char* bytes, std::size_t length) { WriteBytes(fd, bytes, length); });
}

void WriteBytes(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

std::string Text() {
    std::string text;
    Emit([&text](const char* bytes, std::size_t length) { text.append(bytes, length); });
    return text;
}

void Clear() {
    g_commands.Clear();
    g_logLines.Clear();
}

}  // namespace engine::crashtrail
