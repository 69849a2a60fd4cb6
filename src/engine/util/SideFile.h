#pragma once

#include <string>

namespace engine {

// A file is replaced by writing the new bytes beside it and renaming them over it once complete,
// so a reader never sees half a file. The side file's name is this process's and this call's own:
// two writers of the same file (two games sharing a cache folder, two threads saving the same
// picture) each move a whole copy into place instead of renaming, truncating or deleting the
// other's half-written one.
std::string SideFileFor(const std::string& path);

}  // namespace engine
