#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The crash-reporting half of the analytics stand-in: when the program dies of an uncaught
// exception or a fatal signal, a report lands in the data folder, for a developer to read:
//   - crash-<n>.txt for an uncaught exception (written through the SDK's RecordCrash),
//   - crash-signal.txt for a fatal signal (SIGSEGV, SIGFPE, SIGILL, SIGBUS, SIGABRT).
// Each report holds the reason, the time, the game's version and seed, and the last control
// commands and log lines (engine::crashtrail). The signal report is written with
// async-signal-safe calls only, from text prepared when the handlers are installed.
class CrashReports {
  public:
    CrashReports() = delete;

    // At boot, once the data folder is set: remembers the version and seed for the reports,
    // installs the handlers and logs each report a previous run left waiting.
    static void InstallAtBoot(const std::string& version, std::uint64_t seed);
    // Installs the terminate and signal handlers (once; later calls do nothing).
    static void InstallHandlers();

    // The lines every report carries after its reason: time, version, seed, then the trail.
    static std::string Context();
    // The reports waiting in the data folder, by path, oldest name first.
    static std::vector<std::string> Waiting();
};

}  // namespace platform
