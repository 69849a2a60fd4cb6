/*
 * Turns the figures of one finished game into gold and rubies, pays them out, and cuts a gold
 * total into coin pieces. Compute works on its input alone, so its record can be shown and
 * credited later without new sums. Credit adds to the stored balances on each call, so a result
 * must be credited once; only the tutorial step checks stored state first.
 */
#include "meta/GameResult.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/storage/PreferenceStore.h"
#include "meta/TodayMissionData.h"

namespace {

int Tenth(std::int64_t value) {
    // The product is rounded to single precision before the floor: 19 gives about 1.9, then 1.
    // Above 2^24 the conversion may round the value itself.
    const float product = 0.1f * static_cast<float>(value);
    const double floored = std::floor(static_cast<double>(product));
    return static_cast<int>(std::clamp<double>(floored, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

int SaturatingSum(std::initializer_list<int> parts) {
    std::int64_t sum = 0;
    for (int part : parts)
        sum += part;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

GameResult GameResult::Compute(const GameResultInput& input) {
    GameResult r;
    r.i_finalBrickBonusValue = Tenth(input.i_brickValueSum);
    r.i_finaBrickShootlValue = Tenth(input.i_shootCount);
    r.i_comboResultValue = std::max(0, input.i_highestCombo - 3);
    r.i_finalSkinBonusValue = input.i_skinBonus;
    r.i_tutorialBonusValue =
        input.i_tutorialProgress == kSpecialBonusProgress ? kSpecialBonusGold : 0;
    // The combo bonus stays out of this sum because it is paid in rubies: a combo of 5 gives 2.
    r.i_finalGoldValue = SaturatingSum({r.i_finalBrickBonusValue, r.i_finaBrickShootlValue,
                                        r.i_finalSkinBonusValue, r.i_tutorialBonusValue});
    r.i_finalRubyValue = r.i_comboResultValue;
    return r;
}

void GameResult::Credit(const GameResult& result) {
    engine::PreferenceStore::Transaction transaction(CPrefs::Store());
    StatisticsData::AddGold(e_CashGainType::free, result.i_finalGoldValue);
    StatisticsData::AddRuby(e_CashGainType::free, result.i_finalRubyValue);
    StatisticsData::AddTotalPlayGameCount();
    TodayMissionData::AddTodayMissionValue(TodayMissionData::e_TodayMissionType::playTimes, 0);
    // The stored count is read again because the record may be older than it; a count that has
    // already moved on is not set back.
    if (result.HasSpecialBonus() &&
        StatisticsData::GetTutorialProgressCount() == kSpecialBonusProgress) {
        StatisticsData::SetTutorialProgressCount(kSpecialBonusProgress + 1);
    }
}

std::vector<int> SplitResultCoins(int totalGold) {
    std::vector<int> coins;
    if (totalGold <= 0) return coins;
    // 140 gold makes seven coins of 20, while 141 makes two of 70 and a last one of 1.
    const int chunk =
        totalGold < 141 ? CDefine::GOLD_REWARD_REF_VALUE_20 : CDefine::GOLD_REWARD_REF_VALUE_70;
    coins.assign(static_cast<std::size_t>(totalGold / chunk), chunk);
    if (totalGold % chunk > 0) coins.push_back(totalGold % chunk);
    return coins;
}
