/*
 * Checks the log by reading back captured lines: the prefix, the level filter, the start and stop
 * of capture, the ring that drops old lines, and writes from several threads. Level and capture
 * are shared by the whole process, so the fixture turns capture on before each test and afterwards
 * restores the Info level and turns capture off. Without that, a level set in one test would hide
 * or add lines in the next.
 */
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

namespace log = engine::log;

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { log::CaptureForTests(true); }
    void TearDown() override {
        log::SetLevel(log::Level::Info);
        log::CaptureForTests(false);
    }
};

TEST_F(LogTest, EveryLineCarriesThePrefixOnce) {
    log::Error("store {} failed", "prefs.db");
    log::Info("plain");
    const std::vector<std::string> expected = {"Quillmere - store prefs.db failed",
                                               "Quillmere - plain"};
    EXPECT_EQ(log::Captured(), expected);
}

TEST_F(LogTest, LinesBelowTheLevelAreDropped) {
    log::Debug("hidden by default");
    log::SetLevel(log::Level::Debug);
    log::Debug("shown");
    log::SetLevel(log::Level::Error);
    log::Warn("hidden");
    log::Error("kept");
    const std::vector<std::string> expected = {"Quillmere - shown", "Quillmere - kept"};
    EXPECT_EQ(log::Captured(), expected);
}

TEST_F(LogTest, CaptureStartsEmptyAndStopsWhenOff) {
    log::Info("before restart");
    // Turning capture on while it is already on discards the lines held so far.
    log::CaptureForTests(true);
    EXPECT_TRUE(log::Captured().empty());
    log::CaptureForTests(false);
    log::Info("not captured");
    EXPECT_TRUE(log::Captured().empty());
}

TEST_F(LogTest, RingKeepsTheNewestLinesInOrder) {
    for (int i = 0; i < 1000; ++i)
        log::Info("line {}", i);
    const std::vector<std::string> lines = log::Captured();
    ASSERT_FALSE(lines.empty());
    ASSERT_LT(lines.size(), 1000u);
    EXPECT_EQ(lines.back(), "Quillmere - line 999");
    const int first = 1000 - static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], "Quillmere - line " + std::to_string(first + static_cast<int>(i)));
    }
}

TEST_F(LogTest, ThreadsWritingAtOnceLoseNoCapturedLine) {
    constexpr int kThreads = 4;
    constexpr int kLines = 50;  // 200 lines: all fit in the ring
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                log::Info("t{} {}", t, i);
        });
    }
    // All writers must have finished before the lines are read, or the count below could fall
    // short.
    for (std::thread& thread : threads)
        thread.join();
    const std::vector<std::string> lines = log::Captured();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    // The order between threads is not fixed, so only the count and the start of each line are
    // checked.
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("Quillmere - t", 0), 0u) << line;
}

}  // namespace
