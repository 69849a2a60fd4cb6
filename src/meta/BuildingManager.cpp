/*
 * Ties one building slot to its timer and its gold bubble. SetQuestNumberAndRewardGoldValue comes
 * first: while the slot is -1, no period starts, no indicator is shown and no gold is paid.
 */
#include "meta/BuildingManager.h"

#include "engine/scene/GameObject.h"
#include "meta/BuildingTimer.h"

void BuildingManager::SetQuestNumberAndRewardGoldValue(int questNumber, int rewardGetTime,
                                                       int rewardGoldValue) {
    i_myQuestOrder = questNumber;
    i_myRewardGetTIme = rewardGetTime;
    i_myRewardGoldValue = rewardGoldValue;
    questBuildingKey = BuildingTimer::Key(questNumber);
}

void BuildingManager::SetStartBonusCountingTime() {
    if (i_myQuestOrder >= 0) BuildingTimer::Start(i_myQuestOrder);
}

void BuildingManager::ShowGoldGivenIndicator() {
    if (GetBonusIndicatorShowOrNot() && indicator && !indicator->ActiveSelf()) {
        indicator->SetActive(true);
    }
}

bool BuildingManager::GetBonusIndicatorShowOrNot() const {
    return i_myQuestOrder >= 0 && BuildingTimer::IsDue(i_myQuestOrder, i_myRewardGetTIme);
}

bool BuildingManager::IsIndicatorShown() const {
    return indicator && indicator->ActiveSelf();
}

int BuildingManager::HideIndicator() {
    // The bubble is hidden even when no payout turns out to be due.
    if (indicator) indicator->SetActive(false);
    if (i_myQuestOrder < 0) return 0;
    const int paid =
        BuildingTimer::ClaimPayout(i_myQuestOrder, i_myRewardGetTIme, i_myRewardGoldValue);
    // Called after the claim has returned, so the callback only has to show the gold; a claim that
    // paid 0 is not announced.
    if (paid > 0 && onPayout) onPayout(paid);
    return paid;
}
