#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "ingame_ui/VideoAdsKind.h"

namespace engine::ui {
class Popup;
class Text;
}  // namespace engine::ui

class InGameUIManager;

// The continue offer on "Popup - Continue": keep playing for 10 ruby or a rewarded video, or
// refuse and end the game. Its buttons ("RubyButton", "VideoButton", "CloseButton") are bound
// to the operations below by the popup's factory (InGamePopups.h). The offer popups of the
// 256 brick, the gift bubble and the preview reuse this component when they land.
class ContinuePopupManager : public engine::Behaviour {
  public:
    // The price a continue costs, whatever i_RubySpendValue says.
    static constexpr int kContinueRubyPrice = 10;
    // The no-video notice of the puzzle.
    static constexpr const char* kNoVideoPopup = "Popup - InGameNoVideoAds";
    // The in-game shop, opened when the ruby do not suffice.
    static constexpr const char* kShopPopup = "Popup - InGameShop";

    // The rewarded-video service as the offers see it, installed by that service: whether a
    // video is ready, and showing one for a placement (which records the placement and, once the
    // video has paid, calls InGameUIManager::ResponseShowVideoAdFroInGameScene). While none is
    // installed no video is ever ready.
    static inline std::function<bool()> isRewardedVideoReady;
    static inline std::function<void(e_VideoAds)> showRewardedVideo;

    // The HUD; found through the nearest PopupCanvasManager above the popup when unset.
    engine::Ref<InGameUIManager> inGameUIManager;
    // The popup this offer sits on (found above it when unset).
    engine::Ref<engine::ui::Popup> m_popup;
    // Ruby price shown on the ruby button.
    int i_RubySpendValue = kContinueRubyPrice;
    // Label of the ruby button, optional: "-<price> Ruby" in the player's language.
    engine::Ref<engine::ui::Text> rubySpendButtonText;

    // Plays the offer's sound, finds the popup and the HUD, localises the texts and the price.
    void Start() override;

    // Ruby: 10 ruby continue the game (counted like a watched video); too few open the shop and
    // the offer stays.
    void SpendRubyTobeContinued();
    // Video: the offer hides and the video plays; the reward arrives through the HUD's video
    // dispatch. No ready video shows the no-video notice and the offer stays.
    void ShowVideoAdsTobeContinued();
    // Refusal: the offer hides and the game ends with "Popup - GameOver".
    void CloseContinuePopUpAndShowGameResult();
    // Forward to the HUD.
    void CloseSceneToLobby();
    void RestartGame();

  private:
    // The HUD, searched for when unset; null in a scene without one.
    InGameUIManager* Hud();
    void HidePopup();
};
