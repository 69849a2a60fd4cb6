#pragma once

#include <optional>

#include "engine/scene/Behaviour.h"
#include "meta/GameResult.h"

// The finished game's result. It is computed and credited the moment the game ends without a
// continue, in the same store transaction that clears the saved board, so a kill at any later
// frame (the game-over popup, the result screen) loses nothing and a relaunch pays nothing
// again; the result screen only shows the credited record.
class GameResultShowManager : public engine::Behaviour {
  public:
    // The game's end (called by the controller inside the transaction that ends the board):
    // computes the bonuses from the board as it stands and credits them. A board that was not in
    // play (already ended) pays nothing. Returns the credited result, if any.
    static std::optional<GameResult> CreditFinishedGame();
    // The result credited last in this run (what the result screen shows), none before.
    static const std::optional<GameResult>& LastCredited();
    // The final score of the credited game.
    static int LastFinalScore();
    // Forgets the record (each puzzle scene build, tests).
    static void Reset();
};
