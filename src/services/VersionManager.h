#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The app's own version text (from the build) and the newest version published remotely.
// Static; main thread only.
//
// Versions are texts of dot-separated whole numbers ("1.0.0", "1.10"). They compare part by part
// from the left, a missing part counting as 0, so "1.10" is newer than "1.9" and "1.0" equals
// "1.0.0". A text that does not read as a version (empty, "abc", "1..2") is never newer than
// anything: an unreadable remote value must not stop the start.
class VersionManager {
  public:
    VersionManager() = delete;

    // The app's version text.
    static inline std::string currentVersionString;
    // The last non-empty remote version text; empty until one was read.
    static inline std::string remoteVersionString;

    // Stores the build's version text as currentVersionString.
    static void SetCurrentGameVersion();
    // The same (the start scene's name for it).
    static void InitVersionManager();
    static std::string GetCurrentGameVersion() { return currentVersionString; }
    static std::string GetRemoteGameVersion() { return remoteVersionString; }
    static void SetRemoteGameVersion(const std::string& s_remoteVersion) {
        remoteVersionString = s_remoteVersion;
    }

    // The parts of a version text; nothing when it does not read as one (see above). Spaces
    // around the text are allowed; each part is 1 to 9 digits.
    static std::optional<std::vector<int>> ParseVersion(std::string_view text);
    // True when `remote` reads as a version later than `current`; false when either is
    // unreadable.
    static bool IsNewer(std::string_view remote, std::string_view current);
    // True when the stored remote version is later than the app's.
    static bool IsRemoteNewer() { return IsNewer(remoteVersionString, currentVersionString); }
};
