#pragma once

#include <string>

namespace platform {

// The folder where the platform stand-ins keep what a real SDK would send away or keep on the
// device (analytics lines, remote configuration, crash reports, ...). The app sets it at start
// from --data-dir; tests set a temporary folder. Safe to read from any thread.
class DataFolder {
  public:
    // Sets the folder (created on first use when missing); an empty path unsets it.
    static void Set(const std::string& folder);
    // The folder, empty while none is set.
    static std::string Get();
    // folder/name, or empty while no folder is set.
    static std::string PathOf(const std::string& name);
    // Creates the folder when missing; false when none is set or it cannot be made.
    static bool Ensure();
};

}  // namespace platform
