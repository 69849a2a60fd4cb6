#pragma once

#include <optional>
#include <string>

// The town's quest road as numbers: four stored counters and the rules that read them.
//
//   B  "QUEST_BASIC_PROGRESS_VALUE"         basic objects cleared (plots opened)
//   C  "QUEST_CONSTRUCTION_PROGRESS_VALUE"  slot of the open construction site, -1 before the first
//   K  "QUEST_BUILDING_PROGRESS_VALUE"      finished buildings (-1 after a reset reads as none)
//   R  "QUEST_REWARD_PROGRESS_VALUE"        completion rewards claimed
//
// At rest between quests B = C + 1 and K = C: site C is open and K buildings stand. The first
// building is the tutorial's and pays no completion reward, so after every later building
// K - R = 2 until its reward is claimed. The map, the quest list, the popups and the result
// screen all derive what they show from these four values; nothing else is stored.
struct QuestProgress {
    int i_basic = 0;
    int i_construction = -1;
    int i_building = 0;
    int i_reward = 0;

    // The four counters as stored now.
    static QuestProgress Load();
    // Finished buildings, never below 0.
    int Buildings() const { return i_building < 0 ? 0 : i_building; }
    // True while site C is one of the town's `count` slots.
    bool IsSiteOpen(int count) const { return i_construction >= 0 && i_construction < count; }
    // Finished buildings whose completion reward is still unclaimed (the tutorial's excluded).
    int UnclaimedRewards() const { return Buildings() - i_reward - 1; }

    bool operator==(const QuestProgress&) const = default;
};

// How a row of the quest list reads.
enum class e_QuestRowState {
    done,        // finished: its picture, white, tappable, no progress
    inProgress,  // the open site: the construction picture, white, tappable, progress shown
    locked,      // later (or no site yet): dimmed black, not tappable
};

// What one slot of the map shows.
struct QuestPlotView {
    bool b_basic = true;          // the plot's old contents still stand
    bool b_construction = false;  // the slot is the open, unfinished construction site
    bool b_building = false;      // the slot's finished building stands

    bool operator==(const QuestPlotView&) const = default;
};

// A completion reward waiting to be claimed: quest `i_questIndex` (always R + 1) with the rubies
// read when it was offered, which is exactly what the claim pays.
struct CompletionRewardOffer {
    int i_questIndex = 0;
    int i_rubyValue = 0;
};

// The rules of the road that only read the counters, the table and the gold balance.
class QuestRoad {
  public:
    QuestRoad() = delete;

    // Fraction of the price that `gold` covers; a price of 0 or below (unreadable) counts as 0.
    static float ConstructionRatio(int gold, int price);
    // True when the gold covers the price (equal counts); never for an unreadable price.
    static bool PriceReached(int gold, int price);
    // Whole percent of the price covered, rounded down exactly in integers (29 of 100 is 29, not
    // the 28 a float product can give), 0 for no gold or no price.
    static int ProgressPercent(int gold, int price);
    // The site's percentage text: "24%"; empty once the price is reached.
    static std::string ProgressPercentText(int gold, int price);
    // "m/t" with m the gold capped at the price (the construction popup: 5000/5000).
    static std::string CappedProgressText(int gold, int price);
    // "g/t" with the whole balance (the quest list: 6000/5000).
    static std::string UncappedProgressText(int gold, int price);

    // How row i of the list reads with site C.
    static e_QuestRowState RowState(int i, int construction);
    // What slot i of a town of `count` slots shows; buildings 6 and 7 give way to 19 and 20.
    static QuestPlotView PlotView(int i, const QuestProgress& progress, int count);

    // True when site C is open and the gold balance reaches its price.
    static bool ProcessNewBuildingComplete();
    // The offer the lobby should show now: quest R + 1 while K - R >= 2, else none.
    static std::optional<CompletionRewardOffer> PendingCompletionReward();
    // Claims an offer: R + 1 and the offered rubies (free) in one transaction. An offer that is
    // no longer the pending one (claimed already, or stale) pays nothing. Returns the rubies paid.
    static int ClaimCompletionReward(const CompletionRewardOffer& offer);
};
