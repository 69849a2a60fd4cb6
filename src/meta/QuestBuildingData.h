#pragma once

#include <string>
#include <vector>

class CSVRow;

// One quest of the town's road: the building of one map slot, as its row of the quest table
// ("quest_building_table", row i is slot i). Plain record, copied out of the table.
struct QuestBuildingData {
    std::string s_title;        // language key of the building's name
    std::string s_description;  // language key of its description
    int i_targetValue = 0;      // gold price of the building
    int i_rewardRubyValue = 0;  // rubies paid when its completion is claimed
    int i_goldGivenTime = 0;    // seconds between two payouts of the finished building
    int i_goldGivenValue = 0;   // gold of one payout

    // The record of one table row; missing or negative numbers read as 0 (a price as -1, which
    // every ratio counts as "no price"), logged.
    static QuestBuildingData FromRow(const CSVRow& row);
};

// The quest table, read once per lobby load and shared by every reader (the quest manager, the
// result screen, the quest popups). Main thread only.
class QuestBuildingTable {
  public:
    QuestBuildingTable() = delete;

    // Reads "quest_building_table" from the assets and replaces the shared list.
    static void Load();
    // Replaces the shared list with these rows (tests and tools).
    static void Load(const std::vector<CSVRow>& rows);
    // Empties the shared list (tests).
    static void Unload();
    // The shared list; loaded from the assets on first use when nothing was loaded.
    static const std::vector<QuestBuildingData>& List();
    // The number of quests (the town's slots).
    static int Count() { return static_cast<int>(List().size()); }
    // Row i, or null when i is not a row (logged).
    static const QuestBuildingData* Find(int i);
};
