// The "screenshot" command. A picture is first written to a fresh file beside the target, read
// back and checked to be a whole PNG, and only then renamed over the target: a full disk, a
// device or a pipe in place of the file can never be answered as a written picture, and a
// failed write never leaves half a picture under the name the client asked for.

#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/control/BuiltinCommands.h"
#include "engine/control/ControlHost.h"

namespace engine::control {

using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A PNG starts with its signature and ends with the IEND chunk (empty, with a fixed CRC).
constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1a, '\n'};
constexpr std::array<unsigned char, 12> kPngEnd = {0,   0,   0,    0,    'I',  'E',
                                                   'N', 'D', 0xae, 0x42, 0x60, 0x82};

bool IsWholePng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < static_cast<std::streamoff>(kPngSignature.size() + kPngEnd.size())) return false;
    std::array<unsigned char, kPngSignature.size()> head{};
    std::array<unsigned char, kPngEnd.size()> tail{};
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    in.seekg(size - static_cast<std::streamoff>(tail.size()));
    in.read(reinterpret_cast<char*>(tail.data()), tail.size());
    return in.good() && head == kPngSignature && tail == kPngEnd;
}

// The file the picture goes to: the target itself, or the file a link names, made absolute.
fs::path ResolveTarget(const std::string& path) {
    if (path.empty()) throw CommandError("field \"path\" must not be empty");
    if (path.find('\0') != std::string::npos)
        throw CommandError("field \"path\" must not hold a NUL character");
    std::error_code ec;
    fs::path target = fs::absolute(path, ec);
    // A link is followed to the file it names, also when that file does not exist yet.
    std::error_code missing;  // a path that does not exist yet is simply not a link
    for (int hops = 0; !ec && hops < 40 && fs::is_symlink(fs::symlink_status(target, missing));
         ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    if (!ec) target = fs::weakly_canonical(target, ec);
    if (ec) throw CommandError(fmt::format("cannot use the path {}: {}", path, ec.message()));
    const fs::file_status status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw CommandError(fmt::format("{} exists and is not a regular file", target.string()));
    if (target.filename().empty()) throw CommandError("field \"path\" must name a file");
    return target;
}

}  // namespace

Json Screenshot(ControlServer& server, const Json& command) {
    const fs::path target = ResolveTarget(RequireString(command, "path"));
    const fs::path scratch =
        target.parent_path() /
        fmt::format(".{}.{}.writing", target.filename().string(), static_cast<long>(getpid()));
    std::error_code ec;
    fs::remove(scratch, ec);

    std::string error;
    if (!server.Host().SaveScreenshot(scratch.string(), error)) {
        fs::remove(scratch, ec);
        throw CommandError("screenshot failed: " + error);
    }
    if (!IsWholePng(scratch)) {
        fs::remove(scratch, ec);
        throw CommandError(
            fmt::format("screenshot failed: {} could not be written in full", target.string()));
    }
    fs::rename(scratch, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(scratch, ignored);
        throw CommandError(
            fmt::format("screenshot failed: cannot write {}: {}", target.string(), ec.message()));
    }
    return Json{{"path", target.string()}};
}

}  // namespace engine::control
