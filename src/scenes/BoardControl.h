#pragma once

#include <nlohmann/json.hpp>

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
//                  "shots": shots fired this game}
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
// to move, the game is not over, no HUD drawer is open and no popup waits in the queue.
bool BoardReadyForShot();

// The shoot command's work (throws engine::CommandError for a bad column or no board).
nlohmann::json Shoot(const nlohmann::json& command);

}  // namespace scenes
