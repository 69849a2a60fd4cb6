// An uncaught exception ends the program with a report that names it, with the time, version,
// seed and the last commands and log lines.

#include "platform/CrashReports.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/util/CrashTrail.h"
#include "engine/util/Log.h"
#include "platform/AnalyticsSdk.h"
#include "platform/DataFolder.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowFromTheBoard() noexcept(false) {
    throw std::out_of_range("board index 35");
}

void CrashWithAnUncaughtException(const fs::path& folder) {
    platform::InstallAnalytics(nullptr);
    platform::DataFolder::Set(folder.string());
    platform::CrashReports::InstallAtBoot("9.8.7", 1234);
    engine::crashtrail::NoteCommand(R"({"cmd":"shoot","column":2})");
    engine::log::Error("the board lost a brick");
    // An exception leaving a function that promises none ends the program at once.
    [&]() noexcept { ThrowFromTheBoard(); }();
}

TEST(CrashReportsDeathTest, AnUncaughtExceptionLeavesAReportNamingIt) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const fs::path folder = fs::temp_directory_path() / ("quill-crash-" + std::to_string(getpid()));
    fs::remove_all(folder);
    EXPECT_DEATH(CrashWithAnUncaughtException(folder), "crash report: uncaught exception");

    std::ifstream in(folder / "crash-1.txt");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    for (const char* expected :
         {"reason: uncaught exception\ndetails: board index 35\n", "\ntime: 20", " UTC\n",
          "\nversion: 9.8.7\nseed: 1234\n", "  {\"cmd\":\"shoot\",\"column\":2}\n",
          "Quillmere - the board lost a brick\n"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << "no \"" << expected << "\" in\n"
                                                          << text;
    }
    fs::remove_all(folder);
}

}  // namespace
