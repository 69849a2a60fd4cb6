/*
 * Shows the gold and ruby balances and offers guarded spends. The labels are not told about
 * changes: Update polls StatisticsData through DisplayRefresh's timer, so a spend appears at the
 * next refresh. Each spend asks whether the balance allows it before taking anything.
 */
#include "core/CashDataManager.h"

#include "core/CDefine.h"
#include "core/DisplayRefresh.h"
#include "core/StatisticsData.h"
#include "engine/time/Time.h"

bool CashDataManager::SpendGold(std::int64_t value) {
    if (!StatisticsData::PossibleToUseGold(value)) return false;
    StatisticsData::UseGold(value);
    return true;
}

bool CashDataManager::SpendRuby(std::int64_t value) {
    if (!StatisticsData::PossibleToUseRuby(value)) return false;
    StatisticsData::UseRuby(value);
    return true;
}

void CashDataManager::Awake() {
    // A placeholder until Start writes the real balances; an absent label is skipped.
    if (goldText) goldText->SetText("0");
    if (rubyText) rubyText->SetText("0");
}

void CashDataManager::Start() {
    UpdateValue();
}

void CashDataManager::Update() {
    if (DisplayRefresh::Tick(f_elapsed, engine::Time::DeltaTime())) UpdateValue();
}

void CashDataManager::UpdateValue() {
    if (goldText) {
        goldText->SetText(
            CDefine::ReturnNumberWithComma(std::to_string(StatisticsData::GetCurrentGold())));
    }
    if (rubyText) {
        rubyText->SetText(
            CDefine::ReturnNumberWithComma(std::to_string(StatisticsData::GetCurrentRuby())));
    }
}

void CashDataManager::ShowStarsParticle(engine::Vec3 targetPos) {
    DisplayRefresh::ShowStars(sparkStarParticle, targetPos);
}

void CashDataManager::BouncingGoldObj() {
    if (goldIconObj) {
        // The sequence member persists between calls, which lets BounceIcon find and stop a
        // running bounce. The lifetime watch links the new one to this component.
        DisplayRefresh::BounceIcon(*goldIconObj, bouncingGoldObjSequence, GetLifetime().Observe());
    }
}

void CashDataManager::BouncingRubyObj() {
    if (rubyIconObj) {
        DisplayRefresh::BounceIcon(*rubyIconObj, bouncingRubyObjSequence, GetLifetime().Observe());
    }
}
