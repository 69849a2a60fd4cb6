// bake_art [--raw] ASSETS OUT WxH...: rasterizes every sprite under ASSETS/art for each screen size
// into OUT as the browser's BakedArt reads them: <cache stem>.png, and each picture's stem and the
// SVG's own size in OUT/sizes.txt (the stem as the sprite library's disk cache names it). The
// sprite library draws them into a scratch cache first; its raw files are far too large to
// download, so they travel as PNG. With --raw it keeps the sprite library's own cache files in OUT
// instead: the desktop build's baked pictures, read straight into the atlas on a first start. Exit
// code 1 when a sprite cannot be drawn or written.

#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/web/BakedArt.h"
#include "engine/render/ScreenScale.h"
#include "engine/render/SpriteCacheFile.h"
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

// libpng's own default filters and deflate level: the pictures are written once, when the web
// build is made, and downloaded by every player (the game's PngFile trades size for speed).
bool WriteSmallPng(const std::string& path, const engine::Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}

// Each raw cache file of `scratch` as a PNG in `out`, listed with its size in the sizes file
// (in the order of the stems, so the same art makes the same file); the number that failed.
int WriteBaked(const fs::path& scratch, const fs::path& out) {
    std::vector<fs::path> raw;
    for (const auto& entry : fs::directory_iterator(scratch))
        if (entry.path().extension() == ".sprite") raw.push_back(entry.path());
    std::sort(raw.begin(), raw.end());
    int failed = 0;
    std::string sizes;
    for (const fs::path& path : raw) {
        engine::Image image;
        float width = 0.0f, height = 0.0f;
        const std::string stem = path.stem().string();
        if (!engine::SpriteCacheFile::Read(path.string(), image, width, height) ||
            !WriteSmallPng((out / (stem + ".png")).string(), image)) {
            std::fprintf(stderr, "bake_art: %s cannot be written\n", stem.c_str());
            ++failed;
            continue;
        }
        sizes += fmt::format("{} {} {}\n", stem, width, height);
    }
    std::ofstream list(out / engine::BakedArt::kSizesFile, std::ios::trunc);
    if (!(list << sizes)) {
        std::fprintf(stderr, "bake_art: %s cannot be written\n", engine::BakedArt::kSizesFile);
        ++failed;
    }
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    // --raw keeps the sprite library's own cache files in OUT: the desktop reads them as its
    // baked pictures; the browser downloads the small PNGs instead.
    const bool raw = argc > 1 && std::string(argv[1]) == "--raw";
    if (raw) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: bake_art [--raw] ASSETS OUT WxH...\n");
        return 2;
    }
    engine::Resources::SetRoot(argv[1]);
    const std::vector<std::string> names = SpriteNames(fs::path(argv[1]) / "art");
    const fs::path out = argv[2];
    const fs::path scratch = raw ? out : out / ".raw";
    fs::create_directories(scratch);
    int failed = 0;
    for (int i = 3; i < argc; ++i) {
        int width = 0, height = 0;
        if (std::sscanf(argv[i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "bake_art: %s is not WxH\n", argv[i]);
            return 2;
        }
        engine::ScreenScale::SetOutputSize(width, height);
        engine::SpriteLibrary::Clear();
        engine::SpriteLibrary::SetCacheFolder(scratch.string());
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
    if (!raw) {
        failed += WriteBaked(scratch, out);
        fs::remove_all(scratch);
    }
    return failed == 0 ? 0 : 1;
}
