/*
 * Turns a dying process into a readable report, along two routes. An uncaught exception reaches
 * OnTerminate, which hands its message to RecordCrash of the SDK in use; a fatal signal reaches
 * OnFatalSignal, which writes crash-signal.txt itself from buffers filled by InstallHandlers.
 * Version and seed therefore live twice: as strings behind g_identityMutex for ordinary code, and
 * as a formatted copy for the signal handler, which must not take a lock. The data folder has to
 * be set before the handlers are installed, since its path is copied at that moment.
 */
#include "platform/CrashReports.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <mutex>

#include "engine/util/CrashTrail.h"
#include "engine/util/Log.h"
#include "platform/AnalyticsSdk.h"
#include "platform/DataFolder.h"

namespace platform {

namespace {

// What a signal handler writes, prepared in advance: it may not allocate or format.
char g_signalReportPath[4096] = {0};
char g_identity[256] = {0};
std::atomic<bool> g_installed{false};
std::mutex g_identityMutex;
std::string g_version = "unknown";
std::string g_seed = "unknown";

void WriteText(int fd, const char* text, std::size_t length) {
    engine::crashtrail::WriteBytes(fd, text, length);
}

void WriteText(int fd, const char* text) {
    WriteText(fd, text, std::strlen(text));
}

void WriteNumber(int fd, long long value) {
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive
    // counterpart does not fit in a long long.
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value)
                                    : static_cast<unsigned long long>(value);
    // Runs at least once, so that 0 still gives a digit. 139 fills the buffer with 9, 3, 1, which
    // the last loop writes from the end.
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && n < 23);
    if (negative) WriteText(fd, "-", 1);
    while (n > 0)
        WriteText(fd, &digits[--n], 1);
}

void OnFatalSignal(int sig) {
    // An empty path means no data folder was set when the handlers were installed: no report is
    // written, but the signal still takes its course below.
    if (g_signalReportPath[0] != '\0') {
        const int fd = ::open(g_signalReportPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            WriteText(fd, "reason: fatal signal ");
            WriteNumber(fd, sig);
            WriteText(fd, "\ntime: ");
            WriteNumber(fd, static_cast<long long>(::time(nullptr)));
            WriteText(fd, " (seconds since 1970-01-01 00:00:00 UTC)\n");
            WriteText(fd, g_identity);
            engine::crashtrail::WriteTo(fd);
            ::close(fd);
        }
    }
    // With the default action back in place, raising the signal again ends the process by that
    // same signal, so whoever started the program sees the real cause.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void OnTerminate() {
    std::string what = "no active exception";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
            what = "an exception of unknown type";
        }
    }
    Analytics().RecordCrash("uncaught exception", what);
    // The report is written; the abort that follows must not write a second one.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

std::string IdentityLines() {
    std::lock_guard<std::mutex> lock(g_identityMutex);
    return fmt::format("version: {}\nseed: {}\n", g_version, g_seed);
}

// Copies a text into a fixed buffer, cut to fit.
template <std::size_t N>
void Keep(char (&buffer)[N], const std::string& text) {
    const std::size_t length = std::min(text.size(), N - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace

void CrashReports::InstallAtBoot(const std::string& version, std::uint64_t seed) {
    {
        std::lock_guard<std::mutex> lock(g_identityMutex);
        g_version = version;
        g_seed = std::to_string(seed);
    }
    for (const std::string& report : Waiting())
        engine::log::Warn("a crash report from an earlier run is waiting: {}", report);
    // Clears the mark so that InstallHandlers does its full work even if it ran before, and copies
    // the version and seed just stored.
    g_installed.store(false);
    InstallHandlers();
}

void CrashReports::InstallHandlers() {
    if (g_installed.exchange(true)) return;
    const std::string path = DataFolder::PathOf("crash-signal.txt");
    // Both buffers are filled before the handlers are set, since a signal may arrive right after
    // that.
    Keep(g_signalReportPath, path);
    Keep(g_identity, IdentityLines());
    if (!path.empty()) DataFolder::Ensure();
    std::set_terminate(OnTerminate);
    for (int sig : {SIGSEGV, SIGFPE, SIGILL, SIGBUS, SIGABRT})
        std::signal(sig, OnFatalSignal);
}

std::string CrashReports::Context() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return fmt::format("time: {}\n", stamp) + IdentityLines() + engine::crashtrail::Text();
}

std::vector<std::string> CrashReports::Waiting() {
    namespace fs = std::filesystem;
    std::vector<std::string> reports;
    const std::string folder = DataFolder::Get();
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return reports;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Both kinds of report match: the numbered ones, such as crash-1.txt, and
        // crash-signal.txt.
        if (name.rfind("crash-", 0) == 0 && entry.path().extension() == ".txt")
            reports.push_back(entry.path().string());
    }
    std::sort(reports.begin(), reports.end());
    return reports;
}

}  // namespace platform
