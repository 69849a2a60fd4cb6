/*
 * Plays an advertising network with a few flags. A load only records a wish, and CompleteLoads
 * grants it once the SDK is started and has fill, so a load requested before Init or without fill
 * completes later. An interstitial goes from loading to ready to showing, and closing it makes
 * room for the next.
 */
#include "platform/DesktopAdsSdk.h"

#include "engine/util/Log.h"

namespace platform {

namespace {

AdsSdk* g_installed = nullptr;

}  // namespace

DesktopAdsSdk& DesktopAds() {
    static DesktopAdsSdk sdk;
    return sdk;
}

AdsSdk& Ads() {
    return g_installed ? *g_installed : DesktopAds();
}

void InstallAds(AdsSdk* sdk) {
    g_installed = sdk;
}

void DesktopAdsSdk::Init(const std::string& appKey) {
    if (m_initialized) return;
    m_initialized = true;
    engine::log::Info("ads: started with application key \"{}\"", appKey);
    CompleteLoads();
}

void DesktopAdsSdk::LoadBanner() {
    m_bannerRequested = true;
    CompleteLoads();
}

void DesktopAdsSdk::LoadInterstitial() {
    ++m_loadsRequested;
    // The request is counted but otherwise dropped while an interstitial is ready or on screen.
    if (m_ready || m_showing) return;
    m_loading = true;
    CompleteLoads();
}

void DesktopAdsSdk::ShowInterstitial() {
    if (!m_ready || m_showing) return;
    m_ready = false;
    m_showing = true;
    ++m_shown;
    engine::log::Info("ads: interstitial {} shown", m_shown);
}

void DesktopAdsSdk::CloseInterstitial() {
    if (!m_showing) return;
    // Cleared first, because LoadInterstitial ignores a request while one is showing.
    m_showing = false;
    if (m_reloadAfterClose) LoadInterstitial();
}

void DesktopAdsSdk::SetFill(bool fill) {
    m_fill = fill;
    CompleteLoads();
}

void DesktopAdsSdk::Reset() {
    *this = DesktopAdsSdk();
}

void DesktopAdsSdk::CompleteLoads() {
    if (!m_initialized || !m_fill) return;
    if (m_bannerRequested && !m_bannerShown) m_bannerShown = true;
    if (m_loading) {
        m_loading = false;
        m_ready = true;
    }
}

}  // namespace platform
