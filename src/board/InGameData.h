#pragma once

#include <string>
#include <vector>

#include "core/CDefineEnums.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

// The process-wide model of the running puzzle: the value of each of the 35 cells, the brick
// object that shows it, the counter of moves still in flight, the game status and the per-game
// counters the result screen reads. Everything is static, so the controller, the bricks and the
// HUD work on one board.
//
// Cells: index = row * 5 + column; row 6 is where bricks settle first, row 0 the overflow row
// next to the launcher. "Down" is index + 5 (towards row 6), "upper" index - 5.
//
// The counters marked "mirrored" read the preference store (with their default) on every get and
// write it on every set, so an interrupted game resumes and its result can still be computed.
// A cell is written through one door, SetCell, which keeps its value, its brick object and its
// saved "MKVi" text in step, so the saved board is the board in memory whenever no write is half
// done (the board at rest checks it). The one write ahead of the door is the paid continue, which
// saves its cleared rows as empty at once and empties them in memory as their bricks go. An index
// outside the lists is logged and reads as empty. Main thread only.
class InGameData {
  public:
    InGameData() = delete;

    // ---- Members (the mirrored ones hold the value last read or written) ----
    static inline int i_shootCount = 0;
    static inline int i_highestCombo = 0;
    static inline float f_inGameBrickMergeValue = 0.0f;
    static inline int i_inGameBrickMergeCount = 0;
    static inline int i_currentPlaySecond = 0;
    static inline float f_brickBoardPositionY = -3.04f;
    static inline int i_inGameContinuable = 0;
    // Cell values: 0 empty, else a power of two up to 16384.
    static inline std::vector<int> i_BrickMatrixList;
    // The pending-move counter: its length is the number of moves and merges in flight.
    static inline std::vector<bool> b_BrickMovingList;
    // The brick shown in each cell (reads null once that object is destroyed).
    static inline std::vector<engine::Ref<engine::GameObject>> g_BrickMatrixList;
    static inline e_GameStatus e_gameStatus = e_GameStatus::isEnded;

    // ---- Mirrored properties: the getter reads the store, the setter writes it at once ----
    // "BRICK_SHOOT_COUNT" (0).
    static int ShootCount();
    static void ShootCount(int value);
    // "INGAME_HIGHEST_COMBO" (0).
    static int InGameHighestCombo();
    static void InGameHighestCombo(int value);
    // "INGAME_BRICK_MERGE_VALUE" (0), a float.
    static float InGameBrickMergeValue();
    static void InGameBrickMergeValue(float value);
    // "INGAME_BRICK_MERGE_COUNT" (0).
    static int InGameBrickMergeCount();
    static void InGameBrickMergeCount(int value);
    // "INGAME_PLAY_TIME" (0), seconds.
    static int PlayTimeValue();
    static void PlayTimeValue(int value);
    // "LAST_BRICK_POS_KEY" (-3.04), a float.
    static float BrickBoardPositionY();
    static void BrickBoardPositionY(float value);
    // "INGAME_CONTINUE_COUNT_KEY" (0): 0 the continue is still available, 1 used or not allowed.
    static int InGameContinuable();
    static void InGameContinuable(int value);
    // "GAME_PLAYING_STATUS" (0 = isEnded).
    static e_GameStatus GameStatus();
    static void GameStatus(e_GameStatus value);

    // True for a brick value: a power of two from 2 to 16384.
    static bool IsBrickValue(int v) { return v >= 2 && v <= 16384 && (v & (v - 1)) == 0; }

    // ---- Matrix ----
    // Creates the lists anew: 35 zeros, an empty counter, 35 null references. Run by the puzzle
    // controller at start-up before anything reads them.
    static void InitializeAllLists();
    // The one door for a cell: its value (0 empty), the brick that shows it (null for none) and
    // its saved text, written together. Nothing is written for an index outside the lists (or
    // before they exist).
    static void SetCell(int i, int value, engine::GameObject* obj);
    // Cell i empty: value 0, no brick, saved "0".
    static void ClearCell(int i);
    // The brick of cell `from` (value and object) moves to cell `to`, which `from` leaves empty;
    // both saved in one store transaction, so a kill never saves the brick twice or not at all.
    static void MoveCell(int from, int to);
    // The cells whose saved text differs from their value, one line each ("cell 3: value 8 but
    // saved 0"); empty when the store holds the board as it is in memory.
    static std::vector<std::string> SavedCellsOutOfStep();
    // Cell i's value.
    static int GetBrickValueAtIndex(int i);
    // The brick shown in cell i (null when none); the scene owns it.
    static engine::GameObject* GetBrickObjectAtIndex(int i);
    // Number of cells; 0 before InitializeAllLists.
    static int GetIntBrickListSize();
    // 0 when cell i holds no object, else the level of its value.
    static int GetBrickLevelAtIndex(int i);
    // Sum of all positive cell values (values, not levels).
    static int GetTotalBrickLevelValue();
    // The lowest index holding a positive value (the brick nearest the launcher); 0 when empty.
    static int GetLastBrickPositionIndex();
    // Non-empty cells of one row.
    static int GetBrickCountOnLine(int row);
    // The landing cell of a shot into a column: the first empty cell from row 6 towards row 0;
    // the column's row-0 cell (occupied) when the column is full.
    static int ReturnBrickIndex(int column);
    // When cell i holds a value, switches that brick's game-over bar off; returns cell i's object
    // (may be null).
    static engine::GameObject* TurnOffColliderAtIndex(int i);
    // Board bricks whose status is WillMoveDown (about to fall or to slide into a merge).
    static int ReturnMovableBrickNumber();

    // ---- Pending-move counter ----
    // One more move in flight.
    static void AddMovingBrick();
    // One move fewer; never below zero.
    static void RemoveMovingBrick();
    // Moves in flight.
    static int GetBoolBrickValue();
    // True when no move is in flight.
    static bool GetBrickCanMove();

    // ---- Game status ----
    // The stored status.
    static e_GameStatus GetGameStats();
    // Stores the status; isEnded first clears the saved board and queue to "0".
    static void SaveGameStatus(e_GameStatus status);
    // isPlaying stores isPlaying, anything else isEnded; y is not used.
    static void SaveInGameData(e_GameStatus status, float y);

    // ---- Per-game counters ----
    // Shots + 1, and the all-time shot count.
    static void AddBrickShootCount();
    static int GetBrickShootCount();
    static void ResetBrickShootCount();
    // Merge value + v, merge count + 1, and the all-time merged total.
    static void AddCurrentBrickMergeValue(int v);
    static float GetCurrentBrickMergeValue();
    // Merge value and merge count to 0.
    static void ResetCurrentBrickMergeValue();
    static void AddInGameBrickMergeCount();
    static int GetInGameBrickMergeCount();
    static void ResetInGameBrickMergeCount();
    // This game's highest combo := v; the all-time highest follows when v beats it.
    static void SetInGameHighestComboCount(int v);
    static int GetInGameHighestCombo();
    static void ResetInGameHighestCombo();
    // Play seconds + 1, and the all-time play time.
    static void AddCurrentGamePlaySecond();
    static int GetCurrentGamePlayTime();
    // Sets the play seconds to 0 and returns the stored value (0).
    static int ResetCurrentGamePlayTime();
    static void ResetPlayedSeconds();
    // Shots, play seconds, highest combo, merge value and merge count to 0 (a fresh game).
    static void ResetGameResultData();
    // Continue state 0 (possible) / 1 (impossible).
    static void SetContinueGamePossible();
    static void SetContinueGameImpossible();
    // True while the one continue of this game is still available.
    static bool GetContinuePossiblity();
    // Stores / reads the board's y.
    static void SavePlayingGameBrickPosition(float y);
    static float LoadPlayingGameBrickPosition();
};
