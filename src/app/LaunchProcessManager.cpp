/*
 * Runs what follows an arrival in the lobby as one coroutine: queued popups, then pending reward
 * offers, then either a building series or the skin step and perhaps the review popup. A scope
 * mark in LaunchProcessState keeps a second sequence from running alongside. The series takes its
 * position from BuildingSeries and not from the coroutine, so a run that was cut short continues
 * at the stored step.
 */
#include "app/LaunchProcessManager.h"

#include "app/LaunchProcessState.h"
#include "core/StatisticsData.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/PopupManager.h"
#include "meta/BuildingSeries.h"
#include "meta/QuestBuildingData.h"
#include "meta/QuestManager.h"
#include "meta/QuestRoad.h"

namespace {

using engine::ui::PopupManager;

constexpr float kQueueCheck = 0.5f;
constexpr float kPopupTerm = 0.5f;

bool LobbyAlone() {
    // No scene manager counts as alone, so the wait in UseQueueWithDelay cannot hang without one.
    const engine::SceneManager* scenes = engine::SceneManager::Current();
    return scenes == nullptr || scenes->SceneCount() <= 1;
}

bool AnyPopupOpen() {
    return !PopupManager::VisiblePopups().empty();
}

}  // namespace

void LaunchProcessManager::ResetForTests() {
    s_launchQueue.clear();
    LaunchProcessState::Reset();
}

int LaunchProcessManager::GetLaunchProcessProgress() const {
    return BuildingSeries::GetStep();
}

void LaunchProcessManager::ResetLaunchProcessProgressValue() {
    // With the step at 0 there is no series to resume, and the next one begins with the payment.
    BuildingSeries::SetStep(0);
}

void LaunchProcessManager::Show(const std::string& name) {
    // A set hook replaces the popup manager here, but the waits after Show still ask PopupManager.
    // A hook that opens nothing there lets them pass at once.
    if (showPopup) {
        showPopup(name);
    } else {
        PopupManager::ShowPopup(name, false);
    }
}

void LaunchProcessManager::SetOverlay(bool on) {
    if (setOverlay) setOverlay(on);
}

void LaunchProcessManager::StartLaunchProcess() {
    // A call during a running sequence is dropped, not remembered.
    if (LaunchProcessState::IsRunning() || !IsActiveAndEnabled()) return;
    StartCoroutine(LaunchProcessSequence(kPopupTerm));
}

// The name is taken by value because the coroutine keeps its own copy across suspensions, where a
// reference could dangle.
engine::Routine LaunchProcessManager::WhileOpen(std::string name) {
    while (PopupManager::IsVisible(name))
        co_await engine::WaitForSeconds(0.1f);
}

engine::Routine LaunchProcessManager::CoShowPopup(std::string name, float delay) {
    PopupManager::ShowPopup(name, true);
    // Waits for the popup to leave the queue or become visible, not for it to close; the delay
    // then runs from that moment.
    while (true) {
        bool waiting = false;
        for (const std::string& queued : PopupManager::Queue()) {
            if (queued == name && !PopupManager::IsVisible(name)) waiting = true;
        }
        if (!waiting) break;
        co_await engine::WaitForSeconds(kQueueCheck);
    }
    co_await engine::WaitForSeconds(delay);
}

engine::Routine LaunchProcessManager::UseQueueWithDelay(float /*f_delay*/) {
    // Nothing is shown while another scene is still loaded beside the lobby.
    while (!LobbyAlone())
        co_await engine::NextFrame{};
    while (!s_launchQueue.empty()) {
        while (AnyPopupOpen())
            co_await engine::NextFrame{};
        // Copied before pop_front destroys the element, since the name is still needed for the
        // wait below.
        const std::string name = s_launchQueue.front();
        s_launchQueue.pop_front();
        Show(name);
        while (PopupManager::IsVisible(name))
            co_await engine::WaitForSeconds(kQueueCheck);
    }
}

engine::Routine LaunchProcessManager::OfferPendingRewards() {
    // One offer at a time; an offer closed without its claim ends the round (it comes back at the
    // next arrival), so a player who will not claim is never trapped.
    const std::string popup = kBuildCompletePopup;
    while (PopupManager::IsRegistered(popup)) {
        const auto offer = QuestRoad::PendingCompletionReward();
        if (!offer) break;
        while (AnyPopupOpen())
            co_await engine::NextFrame{};
        Show(popup);
        co_await WhileOpen(popup);
        // The same quest index means the reward was not claimed. If offer 3 is still pending after
        // closing, the round ends; if 4 is pending now, the loop offers it.
        const auto next = QuestRoad::PendingCompletionReward();
        if (next && next->i_questIndex == offer->i_questIndex) break;
    }
}

void LaunchProcessManager::ShowReviewPopup() {
    if (LaunchProcessState::GetReviewPossiblility()) Show(kAskAboutGamePopup);
}

engine::Routine LaunchProcessManager::LaunchProcessSequence(float /*f_delay*/) {
    // The mark lives in this routine's frame: it is cleared however the routine ends, also when
    // it is stopped with the lobby.
    LaunchProcessState::RunningScope running;
    // This is the deciding check for a second sequence; the one in StartLaunchProcess only avoids
    // starting a needless coroutine.
    if (!running.Acquired()) co_return;
    if (StatisticsData::IsPlayingTutorial()) co_return;
    if (refreshBadges) refreshBadges();
    // The bonus is queued before the queue is drained, so it comes ahead of any reward offer.
    if (PopupManager::IsRegistered(kDailyBonusPopup) && StatisticsData::GetReachDailyBonusTime()) {
        s_launchQueue.push_back(kDailyBonusPopup);
    }
    co_await UseQueueWithDelay(kPopupTerm);
    co_await OfferPendingRewards();

    // Called only after the offers are done. A false result still leads into the series when a
    // step above 0 is stored.
    bool build = QuestRoad::ProcessNewBuildingComplete();
    const int step = BuildingSeries::GetStep();
    if (!build) {
        if (step > 0) {
            // An interrupted series resumes whatever the balance; the review waits for its end.
            build = true;
        } else {
            if (unlockedSkinStep) co_await unlockedSkinStep();
            if (StatisticsData::GetQuestCompleteBuildingProgressValue() > kReviewAfterBuildings) {
                ShowReviewPopup();
            }
        }
    }
    if (!build) co_return;
    co_await BuildingCompletionSeries();
}

// The step is read again before each block, and a block runs only when its number matches. A
// series resumed at 3 therefore skips payment, raising and reward. The order of the blocks must
// follow the step numbers.
engine::Routine LaunchProcessManager::BuildingCompletionSeries() {
    SetOverlay(true);
    if (BuildingSeries::GetStep() == 0) {
        // The payment is made before the animation is awaited, so stopping the coroutine during
        // the animation cannot leave the building unpaid.
        BuildingSeries::PayForBuilding();
        if (questManager) co_await questManager->HideCurrentConstruction(0.5f);
    }
    if (BuildingSeries::GetStep() == 1) {
        BuildingSeries::RaiseBuilding();
        if (questManager) co_await questManager->CompleteToBuildNewBuilding(0.1f);
    }
    if (BuildingSeries::GetStep() == 2) {
        // Named strings: a temporary built inside a co_await expression is not safe here.
        const std::string complete = kBuildCompletePopup;
        const std::string waitUpdate = kWaitUpdateContentsPopup;
        // Checked again on a resumed series, so a reward that is no longer pending is not shown a
        // second time.
        if (QuestRoad::PendingCompletionReward() && PopupManager::IsRegistered(complete)) {
            co_await CoShowPopup(complete, kPopupTerm);
        }
        if (QuestProgress::Load().Buildings() == QuestBuildingTable::Count()) {
            co_await CoShowPopup(waitUpdate, kPopupTerm);
        }
        // Passed only after the popup waits: a series stopped during them still has step 2 stored
        // and repeats this block.
        BuildingSeries::PassRewardStep();
    }
    if (BuildingSeries::GetStep() == 3) {
        if (unlockedSkinStep) co_await unlockedSkinStep();
        // A lone completion popup is closed before the road moves on.
        while (PopupManager::VisiblePopups().size() == 1)
            co_await engine::WaitForSeconds(0.1f);
        co_await engine::WaitForSeconds(0.1f);
        // As with the reward, the step moves on last, so an interruption while waiting repeats the
        // skin step.
        BuildingSeries::PassSkinStep();
    }
    if (BuildingSeries::GetStep() == 4) {
        BuildingSeries::ClearNextPlot();
        if (questManager) co_await questManager->HideNextBasicObjects(0.1f);
    }
    if (BuildingSeries::GetStep() == 5) {
        BuildingSeries::FinishSeries();
        SetOverlay(false);
        if (questManager) co_await questManager->ShowNewConstruction(0.1f);
        // The sequence skips its own review request when a series runs, so the request is made
        // here, once the new construction has been shown.
        if (StatisticsData::GetQuestCompleteBuildingProgressValue() > kReviewAfterBuildings) {
            ShowReviewPopup();
        }
    }
}
