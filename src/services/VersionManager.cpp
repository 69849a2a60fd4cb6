#include "services/VersionManager.h"

#include <BuildConfig.h>

void VersionManager::SetCurrentGameVersion() {
    currentVersionString = build::kVersion;
}

void VersionManager::InitVersionManager() {
    SetCurrentGameVersion();
}
