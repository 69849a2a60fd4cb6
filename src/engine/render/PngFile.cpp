/*
 * Converts between PNG files and in-memory RGBA images through libpng. Reading uses the simplified
 * png_image calls and hands over a picture only once it is complete. Writing checks the pixel
 * buffer, encodes into a side file and renames that over the target after a clean close.
 */
#include "engine/render/PngFile.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>

#include "engine/util/Log.h"
#include "engine/util/SideFile.h"

namespace engine {

bool PngFile::Read(const std::string& path, Image& out) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    // The format must be set first, because PNG_IMAGE_SIZE derives its byte count from it: a 2 x 3
    // RGBA picture takes 24 bytes.
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    if (image.width <= 0 || image.height <= 0) return false;
    // Reached only after a full decode, so `out` keeps its old content on every failure.
    out = std::move(image);
    return true;
}

namespace {

// The libpng part of a write; false when libpng reports an error (it longjmps back here, so this
// function holds nothing that needs destroying).
bool Encode(std::FILE* file, const Image& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Any later libpng error resumes here with a nonzero setjmp result, so this one branch frees
    // both structs for every failure. The file stays open for the caller to close.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rgba.data() + stride * static_cast<std::size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngFile::Write(const std::string& path, const Image& image) {
    // The width is widened before multiplying so the product is not computed in int. A longer
    // buffer is accepted and its tail ignored.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        log::Error("no picture to write to {}", path);
        return false;
    }
    const std::string temporary = SideFileFor(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool ok = file != nullptr && Encode(file, image);
    // fclose comes first in the condition so the file is closed even after a failed encode. It
    // also flushes buffered bytes, so a full disk may only show up here.
    if (file) ok = std::fclose(file) == 0 && ok;
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temporary, path, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temporary, ec);
        log::Error("cannot write {}", path);
    }
    return ok;
}

}  // namespace engine
