// The puzzle's tutorial steps, by the tutorial progress count. Each step either acts at once or
// after a tween interval (unscaled unless it says game time, because several steps freeze the
// game clock while a hint is read). A later step kills the pending interval of an earlier one.
// The hint boxes are not shown from here: they come with the tutorial's hint manager.
#include "board/InGameManager.h"
#include "board/InGameManagerCalls.h"
#include "core/CDefine.h"
#include "core/StatisticsData.h"
#include "core/TimeManager.h"
#include "engine/tween/TweenManager.h"

namespace {

void AdvanceTutorial() {
    StatisticsData::AddTutorialProgressCount();
}

}  // namespace

// The stored count selects the step, so a case that moves on writes the new count before it calls
// this method again. Counts 12 and 16 have no case here: TutorialAfterLanding moves them on.
// Likewise 15, 18 and 20 wait for TutorialAfterItemPick.
void InGameManager::UpdateTutorialContents() {
    engine::TweenManager& tweens = *engine::TweenManager::Current();
    auto later = [&](float seconds, engine::UpdateType clock, std::function<void()> then) {
        // One handle holds the pending wait for all steps, so starting a new wait drops the action
        // of the old one. The link ties the wait to this object, because several of the actions
        // use `this`.
        m_tutorialInterval.Kill(false);
        m_tutorialInterval = tweens.DelayedCall(seconds, std::move(then))
                                 .SetUpdate(clock)
                                 .SetLink(GetGameObject().Watch());
    };
    const auto unscaled = engine::UpdateType::Unscaled;

    switch (StatisticsData::GetTutorialProgressCount()) {
        case 8:
            // Step 8 only passes through: the count becomes 9 and the nested call opens pad 2 at
            // once.
            StatisticsData::SetTutorialProgressCount(9);
            UpdateTutorialContents();
            break;
        case 9:
            TurnOnTouchPannelColliderByIndex(2);
            break;
        case 10:
            // Reached from the 4 s wait that TutorialAfterLanding starts at 9. The count goes to
            // 11 without a nested call, so the landing of the next shot finds 11.
            StatisticsData::SetTutorialProgressCount(11);
            TurnOnTouchPannelColliderByIndex(2);
            break;
        case 11:
            // Only a fully stopped clock is resumed; a scale such as 0.5 is left as it is.
            if (TimeManager::GetTimeScale() == 0.0f) TimeManager::ResumeTimeScale();
            break;
        case 13:
            TimeManager::StopTimeScale();
            // The wait has to be unscaled: on the game clock, stopped one line earlier, it would
            // never run out.
            later(3.0f, unscaled, [this] {
                TimeManager::ResumeTimeScale();
                // With the count still at 13, the nested call would freeze the board again instead
                // of starting step 14.
                StatisticsData::SetTutorialProgressCount(14);
                UpdateTutorialContents();
            });
            break;
        case 14:
            // Coming from step 13, the free Skip item arrives 3 + 1.5 = 4.5 s after the freeze.
            // The pads close first, so the Skip button is what remains to press. The count stays
            // at 14 here.
            later(1.5f, unscaled, [this] {
                TurnOffTouchPannelCollider();
                StatisticsData::AddItem(e_ItemType::Skip, e_ItemGainType::free, 1);
                ingame_calls::HudTurnOffAllButtonsBut(e_ItemType::Skip);
            });
            break;
        case 17:
            later(1.0f, unscaled, [] {
                StatisticsData::AddItem(e_ItemType::Magic, e_ItemGainType::free, 1);
                ingame_calls::HudTurnOffAllButtonsBut(e_ItemType::Magic);
            });
            break;
        case 19:
            later(1.0f, unscaled, [] {
                StatisticsData::AddItem(e_ItemType::Hammer, e_ItemGainType::free, 1);
                ingame_calls::HudTurnOffAllButtonsBut(e_ItemType::Hammer);
            });
            break;
        case 21:
            // The buttons go off at once, not after the wait, so no item can be used during the
            // 1.5 s before the preview lock shows.
            ingame_calls::HudTurnOffAllButtons();
            later(1.5f, unscaled, [] {
                StatisticsData::SetTutorialProgressCount(22);
                ingame_calls::HudShowPreviewLock();
            });
            break;
        case 23:
            ingame_calls::HudTurnOffAllButtons();
            // This wait follows the game clock, so it stands still while the game is stopped.
            // Count 24 has no case above, which makes this the last step run from here.
            later(3.5f, engine::UpdateType::Normal, [this] {
                MoveDownBrickPosition(7.0f, 3.0f);
                StatisticsData::SetTutorialProgressCount(24);
            });
            break;
        default:
            break;
    }
}

// The branch depends on the `progress` passed in, not on the stored count, so a count written in
// here cannot lead into a second branch of the same call.
void InGameManager::TutorialAfterLanding(int progress, bool beforeScan) {
    engine::TweenManager& tweens = *engine::TweenManager::Current();
    // The hints of steps 11 and 12 stay for 3 s on a frozen board, then step 13 runs.
    auto toStep13 = [this, &tweens] {
        m_tutorialInterval.Kill(false);
        m_tutorialInterval = tweens
                                 .DelayedCall(3.0f,
                                              [this] {
                                                  // Set before the nested call, which reads it. The
                                                  // clock is resumed here although step 13 stops it
                                                  // again straight away for its own 3 s.
                                                  StatisticsData::SetTutorialProgressCount(13);
                                                  TimeManager::ResumeTimeScale();
                                                  UpdateTutorialContents();
                                              })
                                 .SetUpdate(engine::UpdateType::Unscaled)
                                 .SetLink(GetGameObject().Watch());
    };
    if (beforeScan) {
        if (progress == 9) {
            // A landing at 9 freezes the board before its scan and closes the pads, so no further
            // shot can start. After 4 s of real time the clock resumes and step 10 runs, which
            // sets 11 and opens pad 2.
            TimeManager::StopTimeScale();
            StatisticsData::SetTutorialProgressCount(10);
            TurnOffTouchPannelCollider();
            m_tutorialInterval.Kill(false);
            m_tutorialInterval = tweens
                                     .DelayedCall(4.0f,
                                                  [this] {
                                                      TimeManager::ResumeTimeScale();
                                                      UpdateTutorialContents();
                                                  })
                                     .SetUpdate(engine::UpdateType::Unscaled)
                                     .SetLink(GetGameObject().Watch());
        } else if (progress == 11) {
            // No wait is started here, so the clock stays stopped until other code resumes it. The
            // after-scan branch for 12 does so through toStep13.
            StatisticsData::SetTutorialProgressCount(12);
            TimeManager::StopTimeScale();
        }
        return;
    }
    if (progress == 12) {
        toStep13();
    } else if (progress == 16) {
        // Runs after the scan; step 17 then hands out the Magic item 1 s later.
        StatisticsData::SetTutorialProgressCount(17);
        UpdateTutorialContents();
    }
}

void InGameManager::TutorialAfterItemPick(int progress) {
    // Leaving before the kill matters: a pick at another count must not cancel a wait that is
    // still pending.
    if (progress != 15 && progress != 18 && progress != 20) return;
    m_tutorialInterval.Kill(false);
    // No clock is chosen here, unlike the other waits, so this one runs on the tween manager's
    // default.
    m_tutorialInterval = engine::TweenManager::Current()
                             ->DelayedCall(1.5f,
                                           [this] {
                                               // The count moves first, so the call after it runs
                                               // the new step and not the one just finished.
                                               AdvanceTutorial();
                                               UpdateTutorialContents();
                                           })
                             .SetLink(GetGameObject().Watch());
}
