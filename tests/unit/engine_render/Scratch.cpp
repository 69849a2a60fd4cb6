// The scratch folder of a test process goes when the process ends, unless frames were asked to
// be kept for a look (QUILL_SAVE_FRAMES).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixture.h"

namespace rendertest {
namespace {

class ScratchCleanup : public ::testing::Environment {
  public:
    void TearDown() override {
        if (std::getenv("QUILL_SAVE_FRAMES")) return;
        std::error_code ec;
        std::filesystem::remove_all(ScratchFolder(), ec);
    }
};

[[maybe_unused]] ::testing::Environment* const g_cleanup =
    ::testing::AddGlobalTestEnvironment(new ScratchCleanup);

}  // namespace
}  // namespace rendertest
