/*
 * Holds the rules of the quest road: what stands on each slot, how far the gold has come towards a
 * price, and which completion reward is due. The answers are worked out from the stored counters,
 * the gold balance and the quest table, with no state kept here. Only ClaimCompletionReward
 * writes, and it checks its offer against the counters again before paying.
 */
#include "meta/QuestRoad.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"
#include "meta/QuestBuildingData.h"

namespace {

// Slots whose buildings are taken off the map once a later building stands in their place:
// the fishing shack makes way for the fish market, the pier for the grand harbour.
struct ReplacedBuilding {
    int slot;
    int replacedBy;
};
constexpr ReplacedBuilding kReplaced[] = {{6, 19}, {7, 20}};

}  // namespace

QuestProgress QuestProgress::Load() {
    // This is a snapshot that does not follow later changes, so it must be loaded again after a
    // counter moves.
    QuestProgress p;
    p.i_basic = StatisticsData::GetQuestBasicBuildingProgressValue();
    p.i_construction = StatisticsData::GetQuestConstructionProgressValue();
    p.i_building = StatisticsData::GetQuestCompleteBuildingProgressValue();
    p.i_reward = StatisticsData::GetQuestRewardProgreeValue();
    return p;
}

float QuestRoad::ConstructionRatio(int gold, int price) {
    // This avoids a division by zero and keeps an unreadable price of -1 from giving a negative
    // ratio. The ratio is not capped: 150 gold for a price of 100 gives 1.5.
    if (price <= 0) return 0.0f;
    return static_cast<float>(gold) / static_cast<float>(price);
}

bool QuestRoad::PriceReached(int gold, int price) {
    return price > 0 && gold >= price;
}

int QuestRoad::ProgressPercent(int gold, int price) {
    if (price <= 0 || gold <= 0) return 0;
    // The product needs 64 bits, as 30,000,000 gold times 100 no longer fits an int. The division
    // rounds down, so 199 of 200 shows 99 and not 100 before the price is reached.
    return static_cast<int>(static_cast<std::int64_t>(gold) * 100 / price);
}

std::string QuestRoad::ProgressPercentText(int gold, int price) {
    if (PriceReached(gold, price)) return "";
    return fmt::format("{}%", ProgressPercent(gold, price));
}

std::string QuestRoad::CappedProgressText(int gold, int price) {
    return fmt::format("{}/{}", std::min(gold, price), price);
}

std::string QuestRoad::UncappedProgressText(int gold, int price) {
    return fmt::format("{}/{}", gold, price);
}

e_QuestRowState QuestRoad::RowState(int i, int construction) {
    if (construction < 0) return e_QuestRowState::locked;
    // With construction at 2, rows 0 and 1 are done, row 2 is in progress and row 3 is locked.
    if (i < construction) return e_QuestRowState::done;
    if (i == construction) return e_QuestRowState::inProgress;
    return e_QuestRowState::locked;
}

QuestPlotView QuestRoad::PlotView(int i, const QuestProgress& p, int count) {
    QuestPlotView view;
    view.b_basic = p.i_basic < 0 || i >= p.i_basic;
    // With both counters at 4, site 4 shows. Once i_building is 5 it is hidden, until
    // i_construction catches up and site 5 shows.
    view.b_construction = p.i_construction >= 0 && p.i_construction >= p.i_building &&
                          i == p.i_construction && i < count;
    view.b_building = i < p.Buildings();
    for (const ReplacedBuilding& r : kReplaced) {
        // Both counters must have got to the replacing slot: with construction at 19 but building
        // at 18, slot 6 is not taken off.
        if (i == r.slot && p.i_construction >= r.replacedBy && p.i_building >= r.replacedBy) {
            view.b_building = false;
        }
    }
    return view;
}

bool QuestRoad::ProcessNewBuildingComplete() {
    const QuestProgress p = QuestProgress::Load();
    if (!p.IsSiteOpen(QuestBuildingTable::Count())) return false;
    const QuestBuildingData* quest = QuestBuildingTable::Find(p.i_construction);
    return quest != nullptr && PriceReached(StatisticsData::GetCurrentGold(), quest->i_targetValue);
}

std::optional<CompletionRewardOffer> QuestRoad::PendingCompletionReward() {
    const QuestProgress p = QuestProgress::Load();
    if (p.UnclaimedRewards() < 1) return std::nullopt;
    // i_reward is the last quest claimed, so rewards come one at a time and in order: at 2, quest
    // 3 is offered.
    const QuestBuildingData* quest = QuestBuildingTable::Find(p.i_reward + 1);
    if (quest == nullptr) return std::nullopt;
    return CompletionRewardOffer{p.i_reward + 1, quest->i_rewardRubyValue};
}

int QuestRoad::ClaimCompletionReward(const CompletionRewardOffer& offer) {
    // The check, the counter and the rubies share one transaction, so the step is not stored
    // without its payment.
    engine::PreferenceStore::Transaction transaction(CPrefs::Store());
    const QuestProgress p = QuestProgress::Load();
    // Claiming the same offer twice pays once: the first claim moves i_reward, the index no longer
    // matches, and the second returns 0.
    if (p.UnclaimedRewards() < 1 || offer.i_questIndex != p.i_reward + 1) {
        engine::log::Warn("quests: completion reward of quest {} is not pending (K {}, R {})",
                          offer.i_questIndex, p.i_building, p.i_reward);
        return 0;
    }
    StatisticsData::AddQuestRewardProgreeValue();
    StatisticsData::AddRuby(e_CashGainType::free, offer.i_rubyValue);
    return offer.i_rubyValue;
}
