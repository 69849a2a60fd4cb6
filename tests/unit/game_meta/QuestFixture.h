#pragma once

#include "MetaFixture.h"
#include "core/StatisticsData.h"
#include "meta/QuestBuildingData.h"
#include "meta/QuestRoad.h"

// A meta test on the shipped quest table, with helpers that put the road at a chosen point.
class QuestTest : public MetaTest {
  protected:
    void SetUp() override {
        MetaTest::SetUp();
        QuestBuildingTable::Load();
    }
    void TearDown() override {
        QuestBuildingTable::Unload();
        MetaTest::TearDown();
    }

    // Stores B, C, K and R.
    static void SetRoad(int basic, int construction, int building, int reward) {
        StatisticsData::QuestBasicBuildingProgress.Set(basic);
        StatisticsData::QuestConstructionProgress.Set(construction);
        StatisticsData::QuestCompleteBuildingProgress.Set(building);
        StatisticsData::QuestRewardProgreeValue.Set(reward);
    }
    static QuestProgress Road() { return QuestProgress::Load(); }
    static int Price(int quest) { return QuestBuildingTable::List().at(quest).i_targetValue; }
    static int Reward(int quest) { return QuestBuildingTable::List().at(quest).i_rewardRubyValue; }
};
