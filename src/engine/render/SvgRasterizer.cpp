/*
 * Measures and draws SVG bytes through a function looked up in a shared library at run time.
 * IntrinsicSize and Rasterize both go through Call, which gets the function from TheModule.
 * LoadModule's result, success or failure, is kept for the rest of the run. Pixels land in the
 * caller's Image, whose buffer PixelsOf sizes as a callback.
 */
#include "engine/render/SvgRasterizer.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/svg/SvgModule.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// The module's outcome, settled by the first call that needs it.
struct Module {
    // Null when no candidate loaded; error then holds the reason.
    QuillSvgRenderFunction render = nullptr;
    std::string error;
};

Module LoadModule() {
    Module module;
    std::string tried;
    for (const std::string& path : SvgRasterizer::ModuleCandidates()) {
        // Local binding: librsvg's own libraries stay out of the program's symbol lookups.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // dlerror clears its message once read, so the result is kept rather than asked for
            // twice.
            const char* why = dlerror();
            tried += fmt::format("\n  {}", why ? why : path + ": cannot be loaded");
            continue;
        }
        if (void* symbol = dlsym(handle, QUILL_SVG_RENDER_SYMBOL)) {
            // The handle stays open from here on, because the function lives in that library.
            module.render = reinterpret_cast<QuillSvgRenderFunction>(symbol);
            log::Info("svg: rasterizer module {}", path);
            return module;
        }
        tried += fmt::format("\n  {}: has no {}", path, QUILL_SVG_RENDER_SYMBOL);
        dlclose(handle);
    }
    // Said once with every place tried; each picture that then cannot be drawn says why briefly.
    module.error = "the SVG rasterizer module cannot be loaded";
    log::Error("svg: {}; pictures that are not in a sprite cache are not drawn:{}", module.error,
               tried);
    return module;
}

const Module& TheModule() {
    // A static local is initialized once, so changing QUILL_SVG_MODULE after the first call has no
    // effect.
    static const Module module = LoadModule();
    return module;
}

unsigned char* PixelsOf(void* user, int width, int height) {
    Image& image = *static_cast<Image*>(user);
    image.width = width;
    image.height = height;
    // Widening before the multiplication keeps large sizes from overflowing int. A 3 x 2 picture
    // gets 24 zero bytes, and a reused Image loses its old pixels.
    image.rgba.assign(std::size_t(width) * height * 4, 0);
    return image.rgba.data();
}

bool Call(const std::vector<unsigned char>& svg, double scale, double& width, double& height,
          Image* out, std::string* error) {
    const Module& module = TheModule();
    if (!module.render) {
        if (error) *error = module.error;
        return false;
    }
    char message[512] = {};
    // Only a return of 1 counts as success. Without an output image no pixel callback is passed.
    if (module.render(svg.data(), svg.size(), scale, &width, &height, out ? PixelsOf : nullptr, out,
                      message, sizeof message) == 1) {
        return true;
    }
    if (error) *error = message[0] ? message : "the SVG rasterizer failed";
    return false;
}

}  // namespace

std::vector<std::string> SvgRasterizer::ModuleCandidates() {
    // A variable that is set but empty counts as unset.
    if (const char* chosen = std::getenv("QUILL_SVG_MODULE"); chosen && *chosen) return {chosen};
    std::vector<std::string> candidates;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) candidates.push_back((program.parent_path() / QUILL_SVG_MODULE_NAME).string());
    const std::string built = QUILL_SVG_MODULE_BUILT;
    // A program running from the build's own folder would otherwise list the same path twice.
    if (candidates.empty() || candidates.front() != built) candidates.push_back(built);
    return candidates;
}

bool SvgRasterizer::ModuleLoaded(std::string* error) {
    const Module& module = TheModule();
    if (!module.render && error) *error = module.error;
    return module.render != nullptr;
}

bool SvgRasterizer::IntrinsicSize(const std::vector<unsigned char>& svg, float& width,
                                  float& height, std::string* error) {
    double w = 0, h = 0;
    const bool ok = Call(svg, 0.0, w, h, nullptr, error);
    // Written on failure too, so callers must check the result before using the size.
    width = float(w);
    height = float(h);
    return ok;
}

bool SvgRasterizer::Rasterize(const std::vector<unsigned char>& svg, float scale, Image& out,
                              std::string* error) {
    // Negating the comparison also rejects NaN, which compares false with everything; isfinite
    // stops infinity.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        if (error) *error = "scale must be positive";
        return false;
    }
    double w = 0, h = 0;
    return Call(svg, scale, w, h, &out, error);
}

}  // namespace engine
