#pragma once

#include <functional>

namespace platform {

// The social SDK, used only to report that the app was opened. While it is starting it may
// cover the game with its own screen and uncover it again; the game is told through onCover
// (shown == false while covered).
class SocialSdk {
  public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool shown)> onCover) = 0;
    virtual void ActivateApp() = 0;
};

SocialSdk& Social();
void InstallSocial(SocialSdk* sdk);

// The desktop stand-in: starts at once and logs what it would do; tests cover and uncover the
// game through it.
class DesktopSocialSdk final : public SocialSdk {
  public:
    bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> onInitComplete,
              std::function<void(bool shown)> onCover) override;
    void ActivateApp() override;

    // The SDK's screen covers (shown false) or uncovers (true) the game.
    void Cover(bool shown);
    int Activations() const { return m_activations; }
    // Whether Init succeeds (default true).
    void SetInitSucceeds(bool on) { m_initSucceeds = on; }
    void Reset();

  private:
    bool m_initialized = false;
    bool m_initSucceeds = true;
    int m_activations = 0;
    std::function<void(bool)> m_onCover;
};

DesktopSocialSdk& DesktopSocial();

}  // namespace platform
