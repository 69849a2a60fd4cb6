#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class QuestManager;

// The lobby's arrival sequence: the popups waiting for the player, one at a time, then the
// completion of a building whose price has been reached, as the resumable series of
// BuildingSeries (each stored step commits with its effects; a kill resumes at the stored step and
// only its animation plays again). The lobby overlay is on for the whole series, so no game can
// start in the middle of it. A completion reward not yet claimed is offered again at every
// arrival and after the series' reward step until it is claimed (quest R + 1, one at a time).
//
// One per lobby; main thread only. The lobby wires the hooks; a hook left empty is a step that
// does not exist yet and is skipped.
class LaunchProcessManager : public engine::Behaviour {
  public:
    static constexpr const char* kBuildCompletePopup = "Popup - BuildCompletePopup";
    static constexpr const char* kWaitUpdateContentsPopup = "Popup - WaitUpdateContentsPopup";
    static constexpr const char* kAskAboutGamePopup = "Popup - AskAboutGame";
    static constexpr const char* kDailyBonusPopup = "Popup - DailyBonus";
    // Buildings standing before the review question may be asked.
    static constexpr int kReviewAfterBuildings = 2;

    // Popups waiting to be shown by the launch queue.
    static inline std::deque<std::string> s_launchQueue;

    engine::Ref<QuestManager> questManager;
    // The lobby overlay on (true) or off; the play button follows it.
    std::function<void(bool)> setOverlay;
    // Shows a popup at once (the lobby's ShowPopup, which also logs it).
    std::function<void(const std::string&)> showPopup;
    // Refreshes the achievement badge and the daily mission bar.
    std::function<void()> refreshBadges;
    // The unlocked-skin step (announce skins unlocked by the new counters and wait).
    std::function<engine::Routine()> unlockedSkinStep;

    // Starts the sequence unless one runs (the lobby's arrival, a site whose price is reached).
    void StartLaunchProcess();
    // The whole sequence; ends at once while another runs or during the tutorial.
    engine::Routine LaunchProcessSequence(float f_delay);
    // Shows the queued popups one by one, each once the lobby is alone and no popup is open.
    engine::Routine UseQueueWithDelay(float f_delay);
    // Shows a popup queued and waits until it is on screen, then `delay` seconds.
    engine::Routine CoShowPopup(std::string name, float delay);
    // The review question, when the review counters allow it.
    void ShowReviewPopup();

    int GetQueueCount() const { return static_cast<int>(s_launchQueue.size()); }
    int GetLaunchProcessProgress() const;
    void ResetLaunchProcessProgressValue();

    // Forgets the queue (a new run of the app, tests).
    static void ResetForTests();

  private:
    engine::Routine BuildingCompletionSeries();
    // Offers the pending completion rewards one at a time while the player claims them.
    engine::Routine OfferPendingRewards();
    // Waits while the named popup is open.
    engine::Routine WhileOpen(std::string name);
    void Show(const std::string& name);
    void SetOverlay(bool on);
};
