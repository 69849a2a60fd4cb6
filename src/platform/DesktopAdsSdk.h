#pragma once

#include "platform/AdsSdk.h"

namespace platform {

// The desktop stand-in of the advertising SDK. Whether the network has an advertisement to give
// ("fill") is a setting: with fill, a load completes at once; without, a load waits until fill
// comes back. A shown interstitial is closed by the player through its close button, which the
// game's stand-in screen offers after a short countdown; as with the real network, the next one
// is loaded only when the game asks again, unless the stand-in is set to reload at once after a
// close (tests). The banner and the interstitial are drawn by the game's stand-in screen, which
// reads this state every frame.
class DesktopAdsSdk final : public AdsSdk {
  public:
    void Init(const std::string& appKey) override;
    bool IsInitialized() const override { return m_initialized; }
    void LoadBanner() override;
    bool IsBannerShown() const override { return m_bannerShown; }
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return m_ready; }
    void ShowInterstitial() override;
    bool IsInterstitialShowing() const override { return m_showing; }

    // ---- The stand-in's own controls ----
    // The player closed the interstitial on screen.
    void CloseInterstitial();
    // Whether loads are answered (default true); turning it on completes a waiting load.
    void SetFill(bool fill);
    bool Fill() const { return m_fill; }
    // Load the next interstitial as soon as one is closed (default false).
    void SetReloadAfterClose(bool on) { m_reloadAfterClose = on; }
    bool ReloadAfterClose() const { return m_reloadAfterClose; }

    int InterstitialsShown() const { return m_shown; }
    int InterstitialLoadsRequested() const { return m_loadsRequested; }
    bool IsInterstitialLoading() const { return m_loading; }

    // Back to a fresh SDK with the default settings.
    void Reset();

  private:
    void CompleteLoads();

    bool m_initialized = false;
    bool m_fill = true;
    bool m_reloadAfterClose = false;
    bool m_bannerRequested = false;
    bool m_bannerShown = false;
    bool m_loading = false;
    bool m_ready = false;
    bool m_showing = false;
    int m_shown = 0;
    int m_loadsRequested = 0;
};

// The desktop stand-in the game uses unless another SDK is installed.
DesktopAdsSdk& DesktopAds();

}  // namespace platform
