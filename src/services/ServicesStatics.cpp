#include "services/ServicesStatics.h"

#include "services/AnalyticsManager.h"
#include "services/VersionManager.h"

void ResetServicesStatics() {
    AnalyticsManager::ResetForTests();
    VersionManager::currentVersionString.clear();
    VersionManager::remoteVersionString.clear();
}
