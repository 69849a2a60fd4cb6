#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
class ProgressBar;
class Text;
class UiView;
}  // namespace engine::ui

// The progress display over a construction site: a bar, a percentage and a completion badge
// (grey once the price is reached, invisible before), with the site's "complete" loop while it is
// reached. A tap on the site asks for "Popup - ConstructionInfoPopup" through `onShowInformation`.
class ConstructionManager : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::ProgressBar> progressor;
    engine::Ref<engine::ui::Image> progressCompleteImage;
    engine::Ref<engine::ui::Text> progressValueText;
    engine::Ref<engine::ui::UiView> completeLoopView;  // may be null
    std::function<void()> onShowInformation;

    // Shows the progress of `gold` against `price`; true when the price is reached.
    bool ShowProgress(int gold, int price);
    // The tutorial's first site: shown complete whatever the balance.
    void ShowComplete();
    // Hides the completion badge (a site that just opened).
    void HideCompleteImage();
    // Opens the site's information popup.
    void ShowConstructionInformationPopup();

  private:
    void SetLoop(bool playing);
    bool m_loopPlaying = false;
};
