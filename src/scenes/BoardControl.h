#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

// The puzzle's part of the control protocol: the "board" field of "state" and the "shoot"
// command. They exist while a puzzle scene is loaded (registered when it is built, dropped when
// it goes), so "board" reads null everywhere else.
//
//   state.board = {"cells": [35 values, index = row * 5 + column], "waiting": value of the brick
//                  at the launcher (0 when none), "previews": [4 values, nearest first],
//                  "y": the board's world y, "pending_moves": moves in flight, "game_over":
//                  bool, "combo": the current combo, "ready": a shot would be taken now,
//                  "shots": shots fired this game, "item": null, or "skip", "magic" or
//                  "hammer" while that item is armed or plays}
//   {"cmd": "shoot", "column": c}  presses over column c's pad at the launcher, runs one frame,
//                  releases there and runs one more frame, through the real input path; answers
//                  "accepted" (the release started a shot) and, when accepted, "cell" (where the
//                  brick is flying to).
namespace scenes {

// Registers the board field and the shoot command for this scene's lifetime.
void AttachBoardControl(engine::Scene& scene);

// The current value of state.board (null when no puzzle controller is loaded).
nlohmann::json BoardState();

// Whether the puzzle would take a shot now: a brick waits, no move is pending, no brick is about
// to move, the game is not over, no item is armed or playing, no HUD drawer is open and no popup
// waits in the queue.
bool BoardReadyForShot();

// The board's rules at rest (board/BoardInvariants.h) broken now.
std::vector<std::string> CheckBoardAtRest();
// Whether the board's rules at rest (board/BoardInvariants.h) are checked at the end of every
// frame in which a shot would be taken. On in debug builds; the bot and the tests switch it on.
void SetBoardChecks(bool on);
// The broken rules found so far, each with its frame, oldest first (at most 50); each is also
// logged as an error.
const std::vector<std::string>& BoardCheckFailures();
void ClearBoardCheckFailures();

// The shoot command's work (throws engine::CommandError for a bad column or no board).
nlohmann::json Shoot(const nlohmann::json& command);

}  // namespace scenes
