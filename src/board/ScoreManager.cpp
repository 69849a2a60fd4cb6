/*
 * Turns points into score through a combo multiplier and shows the current and best totals, each
 * on two labels. The totals live in StatisticsData; only the combo and a copy of the current score
 * are kept here. AddComboValue has to run before AddScore, because points added at combo 0 are
 * worth nothing.
 */
#include "board/ScoreManager.h"

#include "board/InGameData.h"
#include "core/CDefine.h"
#include "core/StatisticsData.h"
#include "engine/ui/Text.h"

namespace {

// "★ " before the best score.
constexpr const char* kStar = "\xE2\x98\x85 ";

// A label that is not set is skipped, so either text of a pair may be absent.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void ScoreManager::ShowBest(const std::string& text) {
    SetText(txt_BestScore, text);
    SetText(txt_BestScoreOnMenu, text);
}

void ScoreManager::ShowCurrent(const std::string& text) {
    SetText(txt_CurrentScore, text);
    SetText(txt_CurrentScoreOnMenu, text);
}

void ScoreManager::Start() {
    i_myFinalScore = 0;
    // The zeros go up first because LoadCurrentScore returns early when the stored score is below
    // 1 and leaves the "0" standing.
    ShowBest(std::string(kStar) + "0");
    ShowCurrent("0");
    LoadBestScore();
    LoadCurrentScore();
}

void ScoreManager::LoadBestScore() {
    const int best = StatisticsData::GetBestScore();
    ShowBest(std::string(kStar) +
             (best >= 1000 ? CDefine::ReturnNumberWithComma(best) : std::to_string(best)));
}

void ScoreManager::LoadCurrentScore() {
    const int current = StatisticsData::GetCurrentScore();
    if (current < 1) return;
    i_myFinalScore = current;
    ShowCurrent(current > 999 ? CDefine::ReturnNumberWithComma(current) : std::to_string(current));
}

void ScoreManager::InitializeText() {
    comboCount = 0;
    ShowBest(std::string(kStar) + CDefine::ReturnNumberWithComma(StatisticsData::GetBestScore()));
    ShowCurrent(CDefine::ReturnNumberWithComma(StatisticsData::GetCurrentScore()));
}

int ScoreManager::GetScoreWith(int i_scoreValue) {
    return i_scoreValue * comboCount;
}

void ScoreManager::AddScore(int i_scoreValue) {
    // Widened before the multiplication, so a large value times a long combo does not overflow an
    // int. For example, 8 points at combo 3 add 24.
    StatisticsData::AddScore(static_cast<std::int64_t>(i_scoreValue) * comboCount);
    const int best = StatisticsData::GetBestScore();
    const int current = StatisticsData::GetCurrentScore();
    i_myFinalScore = current;
    ShowCurrent(CDefine::ReturnNumberWithComma(current));
    // The total is read back after the addition, so a new record is stored and shown at once.
    if (current >= best) {
        StatisticsData::SetBestScore(current);
        ShowBest(std::string(kStar) + CDefine::ReturnNumberWithComma(current));
    }
}

void ScoreManager::AddComboValue() {
    ++comboCount;
    // Only a longer combo replaces the stored highest, so resetting the combo does not lower it.
    if (InGameData::GetInGameHighestCombo() < comboCount) {
        InGameData::SetInGameHighestComboCount(comboCount);
    }
}

void ScoreManager::InitializeComboCountValue() {
    comboCount = 0;
}

int ScoreManager::ReturnComboValue() {
    return comboCount;
}

// Returns the copy taken at the last load or add; the stored total is not read again.
int ScoreManager::GetFinalScore() {
    return CDefine::BigIntegerToInt(i_myFinalScore);
}
