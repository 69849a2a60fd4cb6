// tools/web/stub_art: the page's SVGs become stubs that still find the pictures baked from them,
// each its own, and two SVGs of the same bytes still share theirs.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/backend/web/BakedArt.h"
#include "engine/render/SpriteLibrary.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A packed assets folder: three SVGs (two of them the same bytes) and their baked pictures.
class StubArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_folder = m_temp.Path();
        fs::create_directories(m_folder / "art" / "ui");
        fs::create_directories(m_folder / "sprites");
        Svg("art/brick.svg", kBrick, "10 20");
        Svg("art/ui/copy.svg", kBrick, "10 20");
        Svg("art/ui/star.svg", kStar, "30 40");
        std::ofstream(m_folder / "art" / "brick.json") << "{}";
    }
    void TearDown() override { engine::BakedArt::SetFolder(""); }
    void Svg(const std::string& path, const std::string& text, const std::string& size) {
        std::ofstream(m_folder / path, std::ios::binary) << text;
        const std::string stem =
            fmt::format("{:016x}_873", engine::SpriteLibrary::CacheHash(Bytes(text)));
        std::ofstream(m_folder / "sprites" / (stem + ".png")) << "png";
        std::ofstream(m_folder / "sprites" / engine::BakedArt::kSizesFile, std::ios::app)
            << stem << " " << size << "\n";
    }
    int Stub() {
        const std::string command =
            std::string(QUILL_STUB_ART) + " " + m_folder.string() + " > /dev/null 2>&1";
        return std::system(command.c_str());
    }
    // The size the browser finds for the SVG now at `path`.
    std::string FoundSize(const std::string& path) {
        engine::BakedArt::SetFolder((m_folder / "sprites").string());
        float width = 0.0f, height = 0.0f;
        if (!engine::BakedArt::SizeOf(ReadBytes(m_folder / path), width, height)) return "none";
        return fmt::format("{} {}", width, height);
    }

    static constexpr const char* kBrick =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\"><rect/></svg>";
    static constexpr const char* kStar =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"40\"><path/></svg>";
    TempFolder m_temp;
    fs::path m_folder;
};

TEST_F(StubArtTest, StubsAreSmallAndFindThePicturesBakedFromTheirSvg) {
    ASSERT_EQ(Stub(), 0);
    EXPECT_EQ(FoundSize("art/brick.svg"), "10 20");
    EXPECT_EQ(FoundSize("art/ui/copy.svg"), "10 20");
    EXPECT_EQ(FoundSize("art/ui/star.svg"), "30 40");
    // Different SVGs get different stubs; the same bytes the same stub.
    EXPECT_EQ(ReadBytes(m_folder / "art/brick.svg"), ReadBytes(m_folder / "art/ui/copy.svg"));
    EXPECT_NE(ReadBytes(m_folder / "art/brick.svg"), ReadBytes(m_folder / "art/ui/star.svg"));
    EXPECT_LT(fs::file_size(m_folder / "art/ui/star.svg"), 100u);
    // Nothing is left under the old names, and other files of art/ are untouched.
    std::size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(m_folder / "sprites")) {
        ++pictures;
        const std::string name = entry.path().filename().string();
        EXPECT_NE(
            name.rfind(fmt::format("{:016x}", engine::SpriteLibrary::CacheHash(Bytes(kStar))), 0),
            0u)
            << name;
    }
    EXPECT_EQ(pictures, 3u) << "two pictures and their list";
    EXPECT_EQ(ReadBytes(m_folder / "art/brick.json"), Bytes("{}"));
}

TEST_F(StubArtTest, AnAssetsFolderWithoutArtFails) {
    fs::remove_all(m_folder / "art");
    EXPECT_NE(Stub(), 0);
}

}  // namespace
