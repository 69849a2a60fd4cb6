#pragma once

#include <string>

#include "engine/render/RenderDevice.h"

namespace engine {

// Reads and writes PNG files of straight-alpha RGBA images with libpng. Writing is tuned for
// speed, since a screenshot is taken while the game waits: the fastest deflate level and no row
// filters (a file about a tenth larger, written several times faster).
class PngFile {
  public:
    // False when the file is missing or not a readable PNG; any PNG reads as 8-bit RGBA.
    static bool Read(const std::string& path, Image& out);
    // Writes through a temporary file and renames it, so a crash never leaves half a PNG that a
    // later reader would trust. False (logged) when there is no picture or it cannot be written.
    static bool Write(const std::string& path, const Image& image);
};

}  // namespace engine
