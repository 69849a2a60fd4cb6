/*
 * Turns the game being played into a paid result and remembers it. CreditFinishedGame gathers the
 * inputs, computes and credits the result, then stores it with the final score and record flag in
 * file-level state, which the Last methods read until the next credit or Reset.
 */
#include "ingame_ui/GameResultShowManager.h"

#include "board/InGameData.h"
#include "board/ScoreManager.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/storage/PreferenceStore.h"
#include "meta/SkinDataManager.h"

namespace {

std::optional<GameResult> s_credited;
int s_finalScore = 0;
bool s_newRecord = false;

}  // namespace

std::optional<GameResult> GameResultShowManager::CreditFinishedGame() {
    engine::PreferenceStore::Transaction transaction(CPrefs::Store());
    // Outside isPlaying nothing is paid and the values stored by an earlier credit stay as they
    // were.
    if (InGameData::GetGameStats() != e_GameStatus::isPlaying) return std::nullopt;
    GameResultInput input;
    input.i_brickValueSum = InGameData::GetTotalBrickLevelValue();
    input.i_shootCount = InGameData::GetBrickShootCount();
    input.i_highestCombo = InGameData::GetInGameHighestCombo();
    input.i_skinBonus = SkinDataManager::GetTotalSkinBonus();
    input.i_tutorialProgress = StatisticsData::GetTutorialProgressCount();
    const GameResult result = GameResult::Compute(input);
    GameResult::Credit(result);
    s_credited = result;
    s_finalScore = ScoreManager::GetFinalScore();
    // Equality counts as a record: a final score of 500 against a best of 500 gives true.
    s_newRecord = s_finalScore >= StatisticsData::GetBestScore();
    return result;
}

const std::optional<GameResult>& GameResultShowManager::LastCredited() {
    return s_credited;
}

int GameResultShowManager::LastFinalScore() {
    return s_finalScore;
}

bool GameResultShowManager::LastWasNewRecord() {
    return s_newRecord;
}

void GameResultShowManager::Reset() {
    s_credited.reset();
    s_finalScore = 0;
    s_newRecord = false;
}
