// The puzzle's tutorial steps, by the tutorial progress count. Each step either acts at once or
// after a tween interval (unscaled unless it says game time, because several steps freeze the
// game clock while a hint is read). A later step kills the pending interval of an earlier one.
// The hint boxes are not shown from here: they come with the tutorial's hint manager.
#include "board/PuzzleTutorial.h"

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

PuzzleTutorial::PuzzleTutorial(InGameManager& controller) : m_controller(controller) {}

void PuzzleTutorial::Later(float seconds, engine::UpdateType clock, std::function<void()> then) {
    m_interval.Kill(false);
    m_interval = engine::TweenManager::Current()
                     ->DelayedCall(seconds, std::move(then))
                     .SetUpdate(clock)
                     .SetLink(m_controller.GetGameObject().Watch());
}

void PuzzleTutorial::UpdateContents() {
    auto later = [this](float seconds, engine::UpdateType clock, std::function<void()> then) {
        Later(seconds, clock, std::move(then));
    };
    const auto unscaled = engine::UpdateType::Unscaled;

    switch (StatisticsData::GetTutorialProgressCount()) {
        case 8:
            StatisticsData::SetTutorialProgressCount(9);
            UpdateContents();
            break;
        case 9:
            m_controller.TurnOnTouchPannelColliderByIndex(2);
            break;
        case 10:
            StatisticsData::SetTutorialProgressCount(11);
            m_controller.TurnOnTouchPannelColliderByIndex(2);
            break;
        case 11:
            if (TimeManager::GetTimeScale() == 0.0f) TimeManager::ResumeTimeScale();
            break;
        case 13:
            TimeManager::StopTimeScale();
            later(3.0f, unscaled, [this] {
                TimeManager::ResumeTimeScale();
                StatisticsData::SetTutorialProgressCount(14);
                UpdateContents();
            });
            break;
        case 14:
            later(1.5f, unscaled, [this] {
                m_controller.TurnOffTouchPannelCollider();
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
            ingame_calls::HudTurnOffAllButtons();
            later(1.5f, unscaled, [] {
                StatisticsData::SetTutorialProgressCount(22);
                ingame_calls::HudShowPreviewLock();
            });
            break;
        case 23:
            ingame_calls::HudTurnOffAllButtons();
            later(3.5f, engine::UpdateType::Normal, [this] {
                m_controller.MoveDownBrickPosition(7.0f, 3.0f);
                StatisticsData::SetTutorialProgressCount(24);
            });
            break;
        default:
            break;
    }
}

void PuzzleTutorial::AfterLanding(int progress, bool beforeScan) {
    const auto unscaled = engine::UpdateType::Unscaled;
    if (beforeScan) {
        if (progress == 9) {
            TimeManager::StopTimeScale();
            StatisticsData::SetTutorialProgressCount(10);
            m_controller.TurnOffTouchPannelCollider();
            Later(4.0f, unscaled, [this] {
                TimeManager::ResumeTimeScale();
                UpdateContents();
            });
        } else if (progress == 11) {
            StatisticsData::SetTutorialProgressCount(12);
            TimeManager::StopTimeScale();
        }
        return;
    }
    if (progress == 12) {
        // The hints of steps 11 and 12 stay for 3 s on a frozen board, then step 13 runs.
        Later(3.0f, unscaled, [this] {
            StatisticsData::SetTutorialProgressCount(13);
            TimeManager::ResumeTimeScale();
            UpdateContents();
        });
    } else if (progress == 16) {
        StatisticsData::SetTutorialProgressCount(17);
        UpdateContents();
    }
}

void PuzzleTutorial::AfterItemPick(int progress) {
    if (progress != 15 && progress != 18 && progress != 20) return;
    // Game time: the item's animation plays on meanwhile.
    Later(1.5f, engine::UpdateType::Normal, [this] {
        AdvanceTutorial();
        UpdateContents();
    });
}
