/*
 * Draws a brick's number from a chance table that is read on the first draw and then kept in
 * static members.
 */
#include "core/GameDataManager.h"

#include "core/CDefine.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

void GameDataManager::InitBrickGenerationChance() {
    brickChanceTableList = CSVReader::Read(CDefine::BRICK_CHANCE_TABLE);
    b_brickChanceTableRead = true;
    // With no rows each draw returns exponent 0, and 2 to the power 0 is 1.
    if (brickChanceTableList.empty()) {
        engine::log::Error("{} has no rows: every brick draw gives 1", CDefine::BRICK_CHANCE_TABLE);
    }
}

int GameDataManager::ReturnRandValue() {
    if (!b_brickChanceTableRead) InitBrickGenerationChance();
    return ReturnValueForDraw(engine::Random::Range(CDefine::MIN_CHANCE, CDefine::MAX_CHANCE));
}

int GameDataManager::ReturnValueForDraw(float r) {
    for (const CSVRow& row : brickChanceTableList) {
        const float min = row.GetFloat("Min_value");
        const float max = row.GetFloat("Max_value");
        // A border value belongs to the lower row; r equal to the lowest Min_value matches none.
        if (min < r && r <= max) return row.GetInt("No");
    }
    return 0;
}
