#include "services/CrashReportManager.h"

#include "engine/util/Log.h"
#include "platform/AnalyticsSdk.h"

void CrashReportManager::Start() {
    // The answer may arrive on a worker thread after this component is gone: it only logs.
    platform::Analytics().CheckAndFixDependenciesAsync([](platform::DependencyStatus status) {
        if (status == platform::DependencyStatus::Available) {
            engine::log::Info("crash reporting is on");
        } else {
            engine::log::Error("crash reporting is unavailable on this device");
        }
    });
}
