#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "meta/QuestRoad.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// "Popup - BuildCompletePopup": the completion of quest R + 1 with its rubies. What it offers is
// read once, when it opens, and the claim pays exactly that (R + 1 and the rubies in one
// transaction); the button is one-shot, the rubies then fly to the counter and the popup closes
// after 1 s.
class BuildCompletePopupManager : public engine::Behaviour {
  public:
    static constexpr float kHideDelay = 1.0f;

    engine::Ref<engine::ui::Text> titleText, descriptionText, rewardText;
    engine::Ref<engine::ui::Image> buildingImage;
    engine::Ref<engine::ui::Button> rewardButton;
    // Shows the paid rubies flying (the lobby's flying pieces).
    std::function<void(int rubies)> onRewardPaid;

    void Start() override;
    // The reward button.
    void GetRubyAsReward();
    const std::optional<CompletionRewardOffer>& Offer() const { return m_offer; }

  private:
    std::optional<CompletionRewardOffer> m_offer;
    bool m_claimed = false;
};

// "Popup - ConstructionInfoPopup": the open site's quest, its capped progress and its rubies.
class ConstructionPopupManager : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> titleText, descriptionText, progressText, rewardText;

    void Start() override;
};
