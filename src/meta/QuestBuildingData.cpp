/*
 * Turns the rows of the quest table into records and keeps them in one list for the whole process.
 * Readers come through List or Find, which load the table on first use, and FromRow replaces
 * unusable numbers on the way in. Load and Unload clear that list, so a reference or pointer
 * obtained earlier must not be used after them.
 */
#include "meta/QuestBuildingData.h"

#include "core/CDefine.h"
#include "core/CSVReader.h"
#include "engine/util/Log.h"

namespace {

std::vector<QuestBuildingData> s_list;
bool s_loaded = false;

int NonNegative(const CSVRow& row, const char* column, int fallback) {
    const int value = row.GetInt(column, fallback);
    // Only negative values are replaced: a reward of -5 is logged under its quest's title and
    // becomes 0.
    if (value < 0) {
        engine::log::Warn("quests: {} of {} is {}, read as {}", column,
                          row.GetString(CDefine::QUEST_TITLE), value, fallback);
        return fallback;
    }
    return value;
}

}  // namespace

QuestBuildingData QuestBuildingData::FromRow(const CSVRow& row) {
    QuestBuildingData data;
    data.s_title = row.GetString(CDefine::QUEST_TITLE);
    data.s_description = row.GetString(CDefine::QUEST_DESCRIPTION);
    // A price that cannot be read must never make a building free: -1 means "no price" and no
    // ratio ever reaches 1 with it.
    data.i_targetValue = row.GetInt(CDefine::QUEST_TARGET_VALUE, -1);
    // A price of 0 is caught here as well, since it would otherwise be reached with no gold.
    if (data.i_targetValue <= 0) data.i_targetValue = -1;
    data.i_rewardRubyValue = NonNegative(row, CDefine::QUEST_REWARD_VALUE, 0);
    data.i_goldGivenTime = NonNegative(row, CDefine::QUEST_GOLD_GIVEN_TIME, 0);
    data.i_goldGivenValue = NonNegative(row, CDefine::QUEST_GOLD_GIVEN_VALUE, 0);
    return data;
}

void QuestBuildingTable::Load() {
    Load(CSVReader::Read(CDefine::QUEST_BUDILING_TALBE));
}

void QuestBuildingTable::Load(const std::vector<CSVRow>& rows) {
    s_list.clear();
    s_list.reserve(rows.size());
    for (const CSVRow& row : rows)
        s_list.push_back(QuestBuildingData::FromRow(row));
    // Set even when the table is empty, so List does not read the asset again on every call.
    s_loaded = true;
    if (s_list.empty()) engine::log::Error("quests: the quest table has no rows");
}

void QuestBuildingTable::Unload() {
    s_list.clear();
    s_loaded = false;
}

const std::vector<QuestBuildingData>& QuestBuildingTable::List() {
    if (!s_loaded) Load();
    return s_list;
}

const QuestBuildingData* QuestBuildingTable::Find(int i) {
    const auto& list = List();
    if (i < 0 || i >= static_cast<int>(list.size())) {
        engine::log::Warn("quests: no quest {} in a table of {}", i, list.size());
        return nullptr;
    }
    return &list[static_cast<std::size_t>(i)];
}
