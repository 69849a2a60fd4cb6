#include "platform/SocialSdk.h"

#include "engine/util/Log.h"

namespace platform {

namespace {

SocialSdk* g_installed = nullptr;

}  // namespace

DesktopSocialSdk& DesktopSocial() {
    static DesktopSocialSdk sdk;
    return sdk;
}

SocialSdk& Social() {
    return g_installed ? *g_installed : DesktopSocial();
}

void InstallSocial(SocialSdk* sdk) {
    g_installed = sdk;
}

void DesktopSocialSdk::Init(std::function<void()> onInitComplete,
                            std::function<void(bool shown)> onCover) {
    m_onCover = std::move(onCover);
    m_initialized = m_initSucceeds;
    engine::log::Info("social: started ({})", m_initialized ? "ready" : "failed");
    // Runs before Init returns and also after a failed start, so the callback must ask
    // IsInitialized for the outcome.
    if (onInitComplete) onInitComplete();
}

void DesktopSocialSdk::ActivateApp() {
    ++m_activations;
    engine::log::Info("social: app activation reported");
}

void DesktopSocialSdk::Cover(bool shown) {
    if (m_onCover) m_onCover(shown);
}

// Assigning a fresh object also drops the stored cover callback.
void DesktopSocialSdk::Reset() {
    *this = DesktopSocialSdk();
}

}  // namespace platform
