#pragma once

#include <cstdint>
#include <string>

namespace bot {

class PuzzleDriver;

// The soak: plays games with shots at random columns and random moments (whether or not the
// board would take one, so many arrive while bricks fly, merge or fall), answers the popups
// (sometimes paying for the continue), and stops at the first frame whose board at rest breaks a
// rule. It is meant to be killed and started again on the same data folder: the game resumes.
//
// Standard output: one JSON line per finished game {"game", "attempts", "accepted",
// "while_pending", "continues"}, and at the end either {"done": true, ...totals} or
// {"broken": [rules], "board"} (exit code 3). With QUILL_SOAK_TRACE set, every accepted shot and
// the board it met go to standard error, to replay a failure.
int RunSoak(PuzzleDriver& game, int games, std::uint64_t seed);

// Answers the popup on top of the game the way the bot does: the continue is paid for (10
// rubies given first) when payForContinue, else declined; the result restarts; the new building
// is thanked; anything else is closed. True when a game ended here (restarted).
bool AnswerTopPopup(PuzzleDriver& game, const std::string& top, bool payForContinue);

}  // namespace bot
