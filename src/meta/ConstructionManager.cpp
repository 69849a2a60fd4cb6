/*
 * Switches a site's display between an unfinished and a complete look, as QuestRoad judges the
 * price. ShowProgress can be called again whenever the balance changes, because SetLoop remembers
 * whether the loop is playing.
 */
#include "meta/ConstructionManager.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiView.h"
#include "meta/QuestRoad.h"

namespace {

constexpr engine::Color kReachedTint{0.5f, 0.5f, 0.5f, 1.0f};
// Zero alpha hides the badge through its colour alone, so its object stays active.
constexpr engine::Color kHidden{1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

bool ConstructionManager::ShowProgress(int gold, int price) {
    const bool reached = QuestRoad::PriceReached(gold, price);
    if (reached) {
        ShowComplete();
        return true;
    }
    HideCompleteImage();
    SetLoop(false);
    if (progressValueText) progressValueText->SetText(QuestRoad::ProgressPercentText(gold, price));
    if (progressor) {
        // Keeps the bar within its range: a ratio of 0.4 passes unchanged, while one below 0 shows
        // as empty.
        progressor->SetValue(std::clamp(QuestRoad::ConstructionRatio(gold, price), 0.0f, 1.0f));
    }
    return false;
}

void ConstructionManager::ShowComplete() {
    if (progressCompleteImage) progressCompleteImage->SetColor(kReachedTint);
    SetLoop(true);
    if (progressValueText) progressValueText->SetText("");
    if (progressor) progressor->SetValue(1.0f);
}

void ConstructionManager::HideCompleteImage() {
    if (progressCompleteImage) progressCompleteImage->SetColor(kHidden);
}

void ConstructionManager::ShowConstructionInformationPopup() {
    if (onShowInformation) onShowInformation();
}

void ConstructionManager::SetLoop(bool playing) {
    // Without this return, each refresh of a complete site would call StartLoopAnimation again.
    if (playing == m_loopPlaying) return;
    m_loopPlaying = playing;
    if (!completeLoopView) return;
    if (playing) {
        completeLoopView->StartLoopAnimation();
    } else {
        completeLoopView->StopLoopAnimation();
    }
}
