/*
 * Keeps the state of the running game in static members, so all callers share one board. The board
 * is two parallel lists, values and objects, which SetCell changes together while also saving the
 * value; ClearCell and MoveCell go through it. The per-game figures live in the preference store,
 * with static fields as mirrors that each read or write refreshes. Several Add methods also report
 * to StatisticsData, whose totals the resets here leave alone. Pending moves are counted
 * separately and are not saved.
 */
#include "board/InGameData.h"

#include <fmt/format.h>

#include "board/BrickManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"

namespace {

constexpr int kCells = CDefine::i_sizeOfDefaultList;

engine::PreferenceStore& Store() {
    return CPrefs::Store();
}

bool InValues(int i) {
    // Tests against the list's present size, not kCells, so a list that has not been filled
    // rejects every index instead of being read out of bounds.
    if (i >= 0 && i < static_cast<int>(InGameData::i_BrickMatrixList.size())) return true;
    engine::log::Error("board cell {} is outside the board", i);
    return false;
}

bool InObjects(int i) {
    if (i >= 0 && i < static_cast<int>(InGameData::g_BrickMatrixList.size())) return true;
    engine::log::Error("board cell {} is outside the board", i);
    return false;
}

}  // namespace

// ---- Mirrored properties ----

int InGameData::ShootCount() {
    // The store is the source and the field a copy: each read overwrites the field, so a value
    // assigned to the field alone is lost. The other mirrored properties work the same way.
    i_shootCount = Store().GetInt(CDefine::BRICK_SHOOT_COUNT, 0);
    return i_shootCount;
}
void InGameData::ShootCount(int value) {
    i_shootCount = value;
    Store().SetInt(CDefine::BRICK_SHOOT_COUNT, value);
}

int InGameData::InGameHighestCombo() {
    i_highestCombo = Store().GetInt(CDefine::INGAME_HIGHEST_COMBO, 0);
    return i_highestCombo;
}
void InGameData::InGameHighestCombo(int value) {
    i_highestCombo = value;
    Store().SetInt(CDefine::INGAME_HIGHEST_COMBO, value);
}

float InGameData::InGameBrickMergeValue() {
    f_inGameBrickMergeValue = Store().GetFloat(CDefine::INGAME_BRICK_MERGE_VALUE, 0.0f);
    return f_inGameBrickMergeValue;
}
void InGameData::InGameBrickMergeValue(float value) {
    f_inGameBrickMergeValue = value;
    Store().SetFloat(CDefine::INGAME_BRICK_MERGE_VALUE, value);
}

int InGameData::InGameBrickMergeCount() {
    i_inGameBrickMergeCount = Store().GetInt(CDefine::INGAME_BRICK_MERGE_COUNT, 0);
    return i_inGameBrickMergeCount;
}
void InGameData::InGameBrickMergeCount(int value) {
    i_inGameBrickMergeCount = value;
    Store().SetInt(CDefine::INGAME_BRICK_MERGE_COUNT, value);
}

int InGameData::PlayTimeValue() {
    i_currentPlaySecond = Store().GetInt(CDefine::INGAME_PLAY_TIME, 0);
    return i_currentPlaySecond;
}
void InGameData::PlayTimeValue(int value) {
    i_currentPlaySecond = value;
    Store().SetInt(CDefine::INGAME_PLAY_TIME, value);
}

float InGameData::BrickBoardPositionY() {
    f_brickBoardPositionY =
        Store().GetFloat(CDefine::LAST_BRICK_POS_KEY, CDefine::BRICK_POSITION_DEFAULT);
    return f_brickBoardPositionY;
}
void InGameData::BrickBoardPositionY(float value) {
    f_brickBoardPositionY = value;
    Store().SetFloat(CDefine::LAST_BRICK_POS_KEY, value);
}

int InGameData::InGameContinuable() {
    i_inGameContinuable = Store().GetInt(CDefine::INGAME_CONTINUE_COUNT_KEY, 0);
    return i_inGameContinuable;
}
void InGameData::InGameContinuable(int value) {
    i_inGameContinuable = value;
    Store().SetInt(CDefine::INGAME_CONTINUE_COUNT_KEY, value);
}

e_GameStatus InGameData::GameStatus() {
    // Any stored number other than isPlaying reads as isEnded, so an unexpected value cannot
    // become an invalid status.
    const int stored = Store().GetInt(CDefine::GAME_PLAYING_STATUS_KEY, 0);
    e_gameStatus = stored == static_cast<int>(e_GameStatus::isPlaying) ? e_GameStatus::isPlaying
                                                                       : e_GameStatus::isEnded;
    return e_gameStatus;
}
void InGameData::GameStatus(e_GameStatus value) {
    e_gameStatus = value;
    Store().SetInt(CDefine::GAME_PLAYING_STATUS_KEY, static_cast<int>(value));
}

// ---- Matrix ----

void InGameData::InitializeAllLists() {
    // Only memory is reset here; the saved cell values stay as they are.
    i_BrickMatrixList.assign(kCells, 0);
    b_BrickMovingList.clear();
    g_BrickMatrixList.assign(kCells, engine::Ref<engine::GameObject>());
    // The size is asked for through a function, so CPrefs gets the list's size at the time of the
    // call rather than a number fixed now.
    CPrefs::SetBrickListSizeSource([] { return GetIntBrickListSize(); });
}

int InGameData::GetBrickValueAtIndex(int i) {
    // An index outside the board gives 0, the same answer as an empty cell, so callers cannot tell
    // the two apart by the result.
    return InValues(i) ? i_BrickMatrixList[i] : 0;
}

engine::GameObject* InGameData::GetBrickObjectAtIndex(int i) {
    return InObjects(i) ? g_BrickMatrixList[i].Get() : nullptr;
}

void InGameData::SetCell(int i, int value, engine::GameObject* obj) {
    // Both lists are checked before either is written, so a bad index cannot leave a value without
    // its object.
    if (!InValues(i) || !InObjects(i)) return;
    i_BrickMatrixList[i] = value;
    g_BrickMatrixList[i] = engine::Ref<engine::GameObject>(obj);
    CPrefs::SaveIndexValue(i, std::to_string(value));
}

void InGameData::ClearCell(int i) {
    SetCell(i, 0, nullptr);
}

void InGameData::MoveCell(int from, int to) {
    // Groups the two saves, so that the store is not left with the brick in both cells.
    engine::PreferenceStore::Transaction both(Store());
    // The target is overwritten without a test for being empty. The two indices must differ: with
    // from equal to to, the ClearCell that follows would wipe the brick just written.
    SetCell(to, GetBrickValueAtIndex(from), GetBrickObjectAtIndex(from));
    ClearCell(from);
}

// Compares each cell in memory with its saved value and describes the differences; an empty result
// means that the two agree.
std::vector<std::string> InGameData::SavedCellsOutOfStep() {
    std::vector<std::string> lines;
    for (int i = 0; i < GetIntBrickListSize(); ++i) {
        const int saved = CPrefs::ReturnIndexValue(i);
        if (saved != i_BrickMatrixList[i])
            lines.push_back(
                fmt::format("cell {}: value {} but saved {}", i, i_BrickMatrixList[i], saved));
    }
    return lines;
}

int InGameData::GetIntBrickListSize() {
    return static_cast<int>(i_BrickMatrixList.size());
}

int InGameData::GetBrickLevelAtIndex(int i) {
    // A value without a live object counts as level 0, so a level above 0 implies that there is a
    // brick to act on.
    if (!GetBrickObjectAtIndex(i)) return 0;
    const int value = GetBrickValueAtIndex(i);
    return value > 0 ? CDefine::ReturnBrickLevelInt(value) : 0;
}

// Adds up the brick values, not their levels: cells holding 2, 4 and 8 give 14.
int InGameData::GetTotalBrickLevelValue() {
    int total = 0;
    for (int value : i_BrickMatrixList) {
        if (value > 0) total += value;
    }
    return total;
}

// Returns the lowest occupied index. An empty board also gives 0, so 0 alone does not prove that
// cell 0 holds a brick.
int InGameData::GetLastBrickPositionIndex() {
    for (int i = 0; i < GetIntBrickListSize(); ++i) {
        if (i_BrickMatrixList[i] > 0) return i;
    }
    return 0;
}

int InGameData::GetBrickCountOnLine(int row) {
    int count = 0;
    for (int column = 0; column < CDefine::i_lineSize; ++column) {
        // Cells are numbered row by row: if i_lineSize were 5, row 2 would cover cells 10 to 14. A
        // row outside the board counts as 0, without a logged error.
        const int i = row * CDefine::i_lineSize + column;
        if (i >= 0 && i < GetIntBrickListSize() && i_BrickMatrixList[i] != 0) ++count;
    }
    return count;
}

int InGameData::ReturnBrickIndex(int column) {
    // Searches from row i_rowMax down to row 0 and takes the first empty cell. The column must be
    // below i_lineSize, or the index would run into the next row.
    for (int row = CDefine::i_rowMax; row >= 0; --row) {
        const int i = row * CDefine::i_lineSize + column;
        if (GetBrickValueAtIndex(i) == 0) return i;
    }
    // A full column yields its row 0 cell, which is occupied, so a caller that needs a free cell
    // has to check the value.
    return column;
}

engine::GameObject* InGameData::TurnOffColliderAtIndex(int i) {
    if (GetBrickValueAtIndex(i) > 0) {
        if (BrickManager* brick = BrickAtIndex(i)) brick->TurnOffGameOverChecker();
    }
    // The object is returned whether or not a bar was switched off, and is null for a cell without
    // one.
    return GetBrickObjectAtIndex(i);
}

// Counts bricks by their own status, independently of the pending-move list. Only WillMoveDown
// counts; merge targets marked WillBeMerge do not. GameOverChecker requires both this count and
// the list to be clear.
int InGameData::ReturnMovableBrickNumber() {
    int count = 0;
    for (const auto& obj : g_BrickMatrixList) {
        if (!obj) continue;
        const BrickManager* brick = obj->GetComponent<BrickManager>();
        if (brick && brick->e_myMovingStatus == e_BrickMoveStatus::WillMoveDown) ++count;
    }
    return count;
}

// ---- Pending-move counter ----

void InGameData::AddMovingBrick() {
    // The list serves as a counter: only its length matters. Each call needs a matching
    // RemoveMovingBrick; two adds and one removal leave 1, and GetBrickCanMove stays false.
    b_BrickMovingList.push_back(true);
}

void InGameData::RemoveMovingBrick() {
    // A surplus removal is ignored, so the count cannot drop below zero.
    if (!b_BrickMovingList.empty()) b_BrickMovingList.pop_back();
}

int InGameData::GetBoolBrickValue() {
    return static_cast<int>(b_BrickMovingList.size());
}

bool InGameData::GetBrickCanMove() {
    return b_BrickMovingList.empty();
}

// ---- Game status ----

e_GameStatus InGameData::GetGameStats() {
    return GameStatus();
}

void InGameData::SaveGameStatus(e_GameStatus status) {
    // Ending a game also discards the saved data, before the new status is stored; saving
    // isPlaying leaves that data in place.
    if (status == e_GameStatus::isEnded) CPrefs::ClearSavedDataInArray();
    GameStatus(status);
}

void InGameData::SaveInGameData(e_GameStatus status, float /*y*/) {
    // The height argument is ignored; the board position is saved through
    // SavePlayingGameBrickPosition.
    SaveGameStatus(status == e_GameStatus::isPlaying ? e_GameStatus::isPlaying
                                                     : e_GameStatus::isEnded);
}

// ---- Per-game counters ----

void InGameData::AddBrickShootCount() {
    // Reads the stored count and writes it back one higher, so counting carries on from the saved
    // figure after a restart.
    ShootCount(ShootCount() + 1);
    StatisticsData::AddTotalShootBrickCount();
}
int InGameData::GetBrickShootCount() {
    return ShootCount();
}
void InGameData::ResetBrickShootCount() {
    ShootCount(0);
}

void InGameData::AddCurrentBrickMergeValue(int v) {
    InGameBrickMergeValue(InGameBrickMergeValue() + static_cast<float>(v));
    // The merge is counted here as well, so a caller that also used AddInGameBrickMergeCount for
    // the same merge would count it twice.
    AddInGameBrickMergeCount();
    StatisticsData::AddTotalBrickMergeValue(static_cast<float>(v));
}
float InGameData::GetCurrentBrickMergeValue() {
    return InGameBrickMergeValue();
}
void InGameData::ResetCurrentBrickMergeValue() {
    InGameBrickMergeValue(0.0f);
    InGameBrickMergeCount(0);
}

void InGameData::AddInGameBrickMergeCount() {
    InGameBrickMergeCount(InGameBrickMergeCount() + 1);
}
int InGameData::GetInGameBrickMergeCount() {
    return InGameBrickMergeCount();
}
void InGameData::ResetInGameBrickMergeCount() {
    InGameBrickMergeCount(0);
}

void InGameData::SetInGameHighestComboCount(int v) {
    // Stores v as given, even if it is lower than the current figure; only the overall record is
    // compared. With a record of 7, a v of 5 sets this game's figure to 5 and leaves the 7.
    InGameHighestCombo(v);
    if (StatisticsData::GetHighestComboCount() < v) StatisticsData::SetHighestComboCount(v);
}
int InGameData::GetInGameHighestCombo() {
    return InGameHighestCombo();
}
void InGameData::ResetInGameHighestCombo() {
    InGameHighestCombo(0);
}

void InGameData::AddCurrentGamePlaySecond() {
    PlayTimeValue(PlayTimeValue() + 1);
    StatisticsData::AddTotalPlaySeconds();
}
int InGameData::GetCurrentGamePlayTime() {
    return PlayTimeValue();
}
int InGameData::ResetCurrentGamePlayTime() {
    PlayTimeValue(0);
    // Reads the value back from the store after the reset, so the result is what was saved.
    return PlayTimeValue();
}
void InGameData::ResetPlayedSeconds() {
    PlayTimeValue(0);
}

void InGameData::ResetGameResultData() {
    ResetBrickShootCount();
    ResetPlayedSeconds();
    ResetInGameHighestCombo();
    // This clears the merge count along with the merge value. The continue flag, the board
    // position and the game status are not part of this reset.
    ResetCurrentBrickMergeValue();
}

void InGameData::SetContinueGamePossible() {
    // The flag is inverted: 0 means that a continue is still possible and 1 that it is not. A
    // missing entry reads as 0, so a continue is possible by default.
    InGameContinuable(0);
}
void InGameData::SetContinueGameImpossible() {
    InGameContinuable(1);
}
bool InGameData::GetContinuePossiblity() {
    return InGameContinuable() == 0;
}

void InGameData::SavePlayingGameBrickPosition(float y) {
    BrickBoardPositionY(y);
}
float InGameData::LoadPlayingGameBrickPosition() {
    return BrickBoardPositionY();
}
