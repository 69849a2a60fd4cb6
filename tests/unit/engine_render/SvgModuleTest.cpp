#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/SvgRasterizer.h"

// Where the rasterizer module is looked for. The tests run from the build tree, away from the
// program's folder, so the build's own path is what finds it here.
TEST(SvgModuleTest, TheModuleIsLookedForNextToTheProgramThenWhereTheBuildPutIt) {
    ASSERT_EQ(std::getenv("QUILL_SVG_MODULE"), nullptr);
    const std::vector<std::string> candidates = engine::SvgRasterizer::ModuleCandidates();
    ASSERT_EQ(candidates.size(), 2u);
    const auto program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(std::filesystem::path(candidates[0]).parent_path(), program.parent_path());
    EXPECT_EQ(std::filesystem::path(candidates[0]).filename(),
              std::filesystem::path(candidates[1]).filename());
    EXPECT_TRUE(std::filesystem::exists(candidates[1])) << candidates[1];
    std::string error;
    EXPECT_TRUE(engine::SvgRasterizer::ModuleLoaded(&error)) << error;
}

TEST(SvgModuleTest, AChosenModuleIsTheOnlyPlaceLookedIn) {
    setenv("QUILL_SVG_MODULE", "/opt/elsewhere/libquill_svg.so", 1);
    const std::vector<std::string> candidates = engine::SvgRasterizer::ModuleCandidates();
    unsetenv("QUILL_SVG_MODULE");
    EXPECT_EQ(candidates, std::vector<std::string>{"/opt/elsewhere/libquill_svg.so"});
}
