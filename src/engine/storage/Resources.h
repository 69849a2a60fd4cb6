#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Read-only game content by name from the assets folder. A name is a relative path of plain
// segments ("tables/quest_table.csv", "art/brick.svg"); a name that is absolute, contains ".."
// or "." segments, backslashes or empty segments is refused with a logged error, so no name can
// reach outside the assets folder. Main thread only.
class Resources {
  public:
    // Sets the folder all names are resolved in.
    static void SetRoot(const std::string& folder);
    // The folder names are resolved in: by default $QUILL_ASSETS when set, else "assets".
    static const std::string& Root();

    // True when the name is acceptable (see above); does not look at the disk.
    static bool IsSafeName(const std::string& name);
    // The full path of a safe name, or nothing (logged) for a refused one.
    static std::optional<std::string> PathOf(const std::string& name);

    // A text resource's content: "tables/x" is looked up as "tables/x" and then "tables/x.csv"
    // and "tables/x.txt"; a leading UTF-8 byte-order mark is dropped; nothing (logged) when
    // refused or missing.
    static std::optional<std::string> LoadText(const std::string& name);
    // Raw bytes of a resource, nothing (logged) when refused or missing.
    static std::optional<std::vector<unsigned char>> LoadBytes(const std::string& name);
    // Names (without the folder) of the regular files directly in a resource folder, sorted;
    // empty (logged) when refused or missing.
    static std::vector<std::string> List(const std::string& folder);
};

}  // namespace engine
