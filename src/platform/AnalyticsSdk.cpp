#include "platform/AnalyticsSdk.h"

#include <atomic>

#include "platform/DesktopAnalyticsSdk.h"

namespace platform {

namespace {

std::atomic<AnalyticsSdk*> g_installed{nullptr};

}  // namespace

// Never destroyed: worker answers and static destructors of other modules may still log events
// while the program ends.
DesktopAnalyticsSdk& DefaultDesktopAnalytics() {
    static DesktopAnalyticsSdk* sdk = new DesktopAnalyticsSdk();
    return *sdk;
}

AnalyticsSdk& Analytics() {
    AnalyticsSdk* sdk = g_installed.load(std::memory_order_acquire);
    return sdk ? *sdk : DefaultDesktopAnalytics();
}

void InstallAnalytics(AnalyticsSdk* sdk) {
    g_installed.store(sdk, std::memory_order_release);
}

}  // namespace platform
