// The balances and item counts of StatisticsData: gold, ruby, skip, magic and hammer.

#include "core/CDefine.h"
#include "core/StatisticsData.h"
#include "engine/util/Log.h"
#include "platform/AnalyticsSdk.h"

namespace {

// The sum of a stored int and a wide amount, both narrowed first, saturated at the int range.
int Sum(int stored, std::int64_t amount) {
    // Each operand fits an int by now, so the 64-bit sum cannot overflow and the outer call only
    // has to bring it back into range: 2147483647 + 1 gives 2147483648, which is stored as
    // 2147483647.
    return CDefine::BigIntegerToInt(static_cast<std::int64_t>(stored) +
                                    CDefine::BigIntegerToInt(amount));
}

// Points at the shared static entries of StatisticsData and owns nothing, so a Set through these
// pointers changes the real statistics.
struct ItemEntries {
    IntStat* count;
    IntStat* obtained;
    IntStat* purchased;
    const char* name;
};

// The entries of a consumable item; null count for a type that is not one.
ItemEntries EntriesOf(e_ItemType itemType) {
    switch (itemType) {
        case e_ItemType::Skip:
            return {&StatisticsData::CurrentSkipItem, &StatisticsData::TotalObtainedSkipItem,
                    &StatisticsData::TotalPurchasedSkipItem, "Skip"};
        case e_ItemType::Magic:
            return {&StatisticsData::CurrentMagicItem, &StatisticsData::TotalObtainedMagicItem,
                    &StatisticsData::TotalPurchasedMagicItem, "Magic"};
        case e_ItemType::Hammer:
            return {&StatisticsData::CurrentHammerItem, &StatisticsData::TotalObtainedHammerItem,
                    &StatisticsData::TotalPurchasedHammerItem, "Hammer"};
        // The pointers are either all set or all null, so callers need to test only count before
        // using the others.
        default:
            return {nullptr, nullptr, nullptr, ""};
    }
}

}  // namespace

// A building gain counts twice on purpose of the totals: 50 gold raises the balance, the building
// total and the free total by 50 each. A gain type other than free or building moves only the
// balance.
void StatisticsData::AddGold(e_CashGainType cashGainType, std::int64_t value) {
    int amount = CDefine::BigIntegerToInt(value);
    CurrentGold.Set(Sum(CurrentGold.Get(), amount));
    if (cashGainType == e_CashGainType::free) {
        TotalObtainedFreeGold.Set(Sum(TotalObtainedFreeGold.Get(), amount));
    } else if (cashGainType == e_CashGainType::building) {
        TotalFreeGoldOnBuilding.Set(Sum(TotalFreeGoldOnBuilding.Get(), amount));
        TotalObtainedFreeGold.Set(Sum(TotalObtainedFreeGold.Get(), amount));
    }
}

// Negates in 64 bits, because the lowest int has no positive counterpart in 32. The balance is not
// checked here: spending 30 out of 20 stores -10, so ask PossibleToUseGold first.
void StatisticsData::UseGold(std::int64_t value) {
    CurrentGold.Set(
        Sum(CurrentGold.Get(), -static_cast<std::int64_t>(CDefine::BigIntegerToInt(value))));
}

// Narrows the price as UseGold does, so both work with the same amount, and subtracts in 64 bits
// so that a negative price cannot overflow. A price equal to the balance passes.
bool StatisticsData::PossibleToUseGold(std::int64_t value) {
    return static_cast<std::int64_t>(GetCurrentGold()) - CDefine::BigIntegerToInt(value) >= 0;
}

// Unlike gold, ruby has no building total, so a building gain raises the balance and leaves the
// free total alone.
void StatisticsData::AddRuby(e_CashGainType cashGainType, std::int64_t value) {
    int amount = CDefine::BigIntegerToInt(value);
    CurrentRuby.Set(Sum(CurrentRuby.Get(), amount));
    if (cashGainType == e_CashGainType::free) {
        TotalObtainedFreeRuby.Set(Sum(TotalObtainedFreeRuby.Get(), amount));
    }
}

void StatisticsData::UseRuby(std::int64_t value) {
    CurrentRuby.Set(
        Sum(CurrentRuby.Get(), -static_cast<std::int64_t>(CDefine::BigIntegerToInt(value))));
}

bool StatisticsData::PossibleToUseRuby(std::int64_t value) {
    return static_cast<std::int64_t>(GetCurrentRuby()) - CDefine::BigIntegerToInt(value) >= 0;
}

void StatisticsData::AddItem(e_ItemType itemType, e_ItemGainType itemGainType, int value) {
    ItemEntries item = EntriesOf(itemType);
    if (!item.count) return;
    item.count->Set(Sum(item.count->Get(), value));
    // Every gain type except purchase counts as obtained, and a purchase does not enter the
    // obtained total.
    IntStat* total = itemGainType == e_ItemGainType::purchase ? item.purchased : item.obtained;
    total->Set(Sum(total->Get(), value));
}

// Takes one off without checking the count, so a count of 0 would become -1; check GetItemCount
// beforehand. A type without entries returns early and logs no event.
void StatisticsData::UseAnItem(e_ItemType itemType) {
    ItemEntries item = EntriesOf(itemType);
    if (!item.count) return;
    item.count->Set(Sum(item.count->Get(), -1));
    platform::Analytics().LogEvent("ITEM_USED", item.name, std::string("Used"));
}

int StatisticsData::GetItemCount(e_ItemType itemType) {
    ItemEntries item = EntriesOf(itemType);
    return item.count ? item.count->Get() : 0;
}

// Clears only the held count; the obtained and purchased totals keep their history.
void StatisticsData::ResetItemCount(e_ItemType itemType) {
    ItemEntries item = EntriesOf(itemType);
    if (item.count) item.count->Set(0);
}
