// Every file the engine writes for later starts (screenshots, the sprite cache, rendered sounds)
// is written beside its place and moved over it when whole. Two writers of one file at once
// (parallel test runs, two games sharing a cache folder) must both succeed and leave one whole
// copy, and a write that cannot be moved into place must say so and leave nothing behind.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/audio/WaveFile.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteCacheFile.h"

namespace {

// A small picture every pixel of which carries the writer's mark.
engine::Image Marked(int mark) {
    engine::Image image;
    image.width = 24;
    image.height = 16;
    image.rgba.assign(std::size_t(image.width) * image.height * 4, std::uint8_t(mark));
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

// The mark of a whole picture, or -1 when it is unreadable or its pixels disagree.
int MarkOf(const engine::Image& image) {
    if (image.rgba.empty()) return -1;
    const std::uint32_t first = image.At(0, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y) != first) return -1;
    return int(first >> 24);
}

struct Writer {
    const char* name;
    std::function<bool(const std::string& path, int mark)> write;
    // The mark of the file at path, or -1 when it is not a whole file of one writer.
    std::function<int(const std::string& path)> read;
};

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"picture",
         [](const std::string& path, int mark) {
             return engine::PngFile::Write(path, Marked(mark));
         },
         [](const std::string& path) {
             engine::Image image;
             return engine::PngFile::Read(path, image) ? MarkOf(image) : -1;
         }},
        {"sprite cache",
         [](const std::string& path, int mark) {
             return engine::SpriteCacheFile::Write(path, Marked(mark), 24.0f, 16.0f);
         },
         [](const std::string& path) {
             engine::Image image;
             float w = 0, h = 0;
             return engine::SpriteCacheFile::Read(path, image, w, h) ? MarkOf(image) : -1;
         }},
        {"sound",
         [](const std::string& path, int mark) {
             return engine::wav::WriteFloat(path, std::vector<float>(4096, float(mark) / 64.0f),
                                            22050);
         },
         [](const std::string& path) {
             const auto samples = engine::wav::ReadSamples(path);
             if (!samples || samples->size() != 4096) return -1;
             for (float s : *samples)
                 if (s != samples->front()) return -1;
             return int(samples->front() * 64.0f);
         }},
    };
    return writers;
}

std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(FileReplaceTest, WritersOfOneFileAtOnceAllSucceedAndLeaveOneWholeCopy) {
    constexpr int kWriters = 6;
    constexpr int kRounds = 15;
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        TempFolder folder;
        const std::string path = folder.File("shared");
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        for (int mark = 1; mark <= kWriters; ++mark) {
            threads.emplace_back([&, mark] {
                for (int round = 0; round < kRounds; ++round)
                    if (!writer.write(path, mark)) ++failures;
            });
        }
        for (std::thread& t : threads)
            t.join();
        EXPECT_EQ(failures.load(), 0);
        const int mark = writer.read(path);
        EXPECT_GE(mark, 1);
        EXPECT_LE(mark, kWriters);
        EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"shared"});
    }
}

TEST(FileReplaceTest, AWriteThatCannotTakeItsPlaceFailsAndLeavesNothingBeside) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        TempFolder folder;
        // A folder stands where the file would go: the bytes can be written, never moved there.
        const std::string path = folder.File("taken");
        std::filesystem::create_directories(std::filesystem::path(path) / "inside");
        EXPECT_FALSE(writer.write(path, 7));
        EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"taken"});
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
}

}  // namespace
