// bake_art ASSETS OUT WxH...: rasterizes every sprite under ASSETS/art for each screen size into
// OUT, named as the sprite library's PNG cache (the web build reads that folder as its cache and
// resamples the nearest picture for any other size). Exit code 1 when a sprite cannot be drawn.

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/ScreenScale.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/storage/Resources.h"

namespace {

namespace fs = std::filesystem;

// Every sprite name under art/: "brick/brick_2" for art/brick/brick_2.svg, in a stable order.
std::vector<std::string> SpriteNames(const fs::path& art) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(art)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        fs::path relative = fs::relative(entry.path(), art);
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bake_art ASSETS OUT WxH...\n");
        return 2;
    }
    engine::Resources::SetRoot(argv[1]);
    const std::vector<std::string> names = SpriteNames(fs::path(argv[1]) / "art");
    fs::create_directories(argv[2]);
    int failed = 0;
    for (int i = 3; i < argc; ++i) {
        int width = 0, height = 0;
        if (std::sscanf(argv[i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "bake_art: %s is not WxH\n", argv[i]);
            return 2;
        }
        engine::ScreenScale::SetOutputSize(width, height);
        engine::SpriteLibrary::Clear();
        engine::SpriteLibrary::SetCacheFolder(argv[2]);
        for (const std::string& name : names) {
            if (engine::SpriteLibrary::Get(name)->IsPlaceholder()) {
                std::fprintf(stderr, "bake_art: %s cannot be drawn\n", name.c_str());
                ++failed;
            }
        }
        fmt::print("bake_art: {} sprites at {} x {} ({} drawn, {} already baked)\n", names.size(),
                   width, height, engine::SpriteLibrary::RasterizedCount(),
                   engine::SpriteLibrary::DiskCacheHits());
    }
    return failed == 0 ? 0 : 1;
}
