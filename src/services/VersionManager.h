#pragma once

#include <string>

// The app's own version text (from the build) and the newest version published remotely.
// Static; main thread only.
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
};
