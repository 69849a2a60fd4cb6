#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

// The gold payout of one finished building. Its waiting period is stored (BuildingTimer); once
// it has passed, the gold indicator shows over the building, and a tap on it pays the payout at
// once (the period restarts in the same transaction), after which the flying pieces only show
// the gold arriving.
class BuildingManager : public engine::Behaviour {
  public:
    int i_myQuestOrder = -1;      // slot number
    int i_myRewardGetTIme = 0;    // waiting period, seconds
    int i_myRewardGoldValue = 0;  // gold per payout
    std::string questBuildingKey;
    engine::Ref<engine::GameObject> indicator;  // the bubble with the gold button

    // Shows the gold that was just credited flying from the indicator (the lobby wires its
    // flying pieces here); `gold` is already in the balance.
    std::function<void(int gold)> onPayout;

    // Stores the slot, the period and the payout, and the timer key.
    void SetQuestNumberAndRewardGoldValue(int questNumber, int rewardGetTime, int rewardGoldValue);
    // Starts a waiting period now.
    void SetStartBonusCountingTime();
    // Shows the indicator when the period has passed.
    void ShowGoldGivenIndicator();
    // True when the period has passed (never for a timer not started).
    bool GetBonusIndicatorShowOrNot() const;
    // True while the indicator shows.
    bool IsIndicatorShown() const;
    // The tap on the indicator: hides it and pays a due payout once. Returns the gold paid.
    int HideIndicator();
    // The timer key.
    const std::string& GetQuestBuildingName() const { return questBuildingKey; }
};
