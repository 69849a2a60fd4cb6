/*
 * Drives the game with random shots and popup answers until enough games have ended or a rule is
 * broken. Each turn of the main loop does one of three things: it lets a frame pass while there is
 * no board, answers the open popups, or shoots and waits a random while. The choices made here
 * come from one generator, so an added, removed or reordered draw changes the rest of the run for
 * the same seed.
 */
#include "BotSoak.h"

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "PuzzleDriver.h"

namespace bot {

namespace {

// Serves both for the game being played and for the sum over finished games. whilePending counts
// attempts made while the board was busy, whether or not they were accepted.
struct GameTally {
    long attempts = 0;
    long accepted = 0;
    long whilePending = 0;
    int continues = 0;
};

// Answers the popups on top; true when one was the end of a game (restarted).
bool AnswerPopups(PuzzleDriver& game, std::mt19937_64& rng, GameTally& tally) {
    bool ended = false;
    // Answering one popup can bring up another, so the list is read afresh each round; four rounds
    // bound the work, and the caller's loop comes back for what is left.
    for (int round = 0; round < 4; ++round) {
        const std::vector<std::string> popups = game.Popups();
        if (popups.empty()) break;
        // The generator is drawn from only when the continue popup is on top, because && stops at
        // the first false.
        const bool pay = popups.back() == "Popup - Continue" && rng() % 2 == 0;
        if (pay) ++tally.continues;
        // The call stands left of || so that it still runs once ended is true; the other way
        // round, later popups would go unanswered.
        ended = AnswerTopPopup(game, popups.back(), pay) || ended;
        game.Frames(static_cast<int>(rng() % 20) + 1);
    }
    return ended;
}

// Waits (at most `limit` frames) until the result drawer reports `field` true.
bool WaitForResult(PuzzleDriver& game, const char* field, int limit) {
    // Looks before it advances, so a result that is already there costs no frame. Running out of
    // frames gives false, and the caller then skips the tap and goes on.
    for (int i = 0; i < limit; ++i) {
        const Json board = game.Board();
        if (board.is_object() && board.value("result", Json()).is_object() &&
            board["result"].value(field, false))
            return true;
        game.Frames(1);
    }
    return false;
}

// The game-over popup, the result screen's two pages and its lobby button; the puzzle runs
// alone, so once the loading screen has taken it away the next game is played.
void LeaveThroughTheResultScreen(PuzzleDriver& game) {
    game.Tap("Popup - GameOver/OkButton");
    if (WaitForResult(game, "next", 600)) game.Tap("NextButton");
    if (WaitForResult(game, "to_lobby", 200)) game.Tap("ToLobbyButton");
    // Waits until no scene is listed, for at most 600 frames, before the next game is asked for.
    for (int i = 0; i < 600 && !game.State()["scenes"].empty(); ++i)
        game.Frames(1);
    game.PlayAgain();
}

bool Broken(PuzzleDriver& game) {
    if (game.BrokenRules().empty()) return false;
    std::cout << Json{{"broken", game.BrokenRules()}, {"board", game.Board()}}.dump() << std::endl;
    return true;
}

}  // namespace

bool AnswerTopPopup(PuzzleDriver& game, const std::string& top, bool payForContinue) {
    if (top == "Popup - Continue") {
        if (payForContinue) {
            // The continue and the rubies it costs are one transaction.
            game.Ok(
                {{"cmd", "set_pref"}, {"key", "CASH_RUBY_KEY"}, {"type", "int"}, {"value", 10}});
            game.Tap("Popup - Continue/RubyButton");
        } else {
            game.Tap("Popup - Continue/CloseButton");
        }
    } else if (top == "Popup - GameOver") {
        LeaveThroughTheResultScreen(game);
        // The only path that returns true: a declined continue does not count as an ended game
        // until its game-over popup has been answered.
        return true;
    } else if (top == "Popup - New_Building") {
        game.Tap("Popup - New_Building/OkButton");
    } else if (!game.Tap(top + "/CloseButton")) {
        // The condition above has already tried the close button; escape is for a popup where that
        // tap failed.
        game.Command({{"cmd", "key"}, {"key", "escape"}});
    }
    return false;
}

int RunSoak(PuzzleDriver& game, int games, std::uint64_t seed) {
    // Seed 1 starts the generator at 7936; unsigned arithmetic simply wraps for very large seeds.
    std::mt19937_64 rng(seed * 7919 + 17);
    const bool trace = std::getenv("QUILL_SOAK_TRACE") != nullptr;
    GameTally total;
    GameTally tally;
    int finished = 0;
    long frames = 0;
    while (finished < games) {
        const Json board = game.Board();
        if (board.is_null()) {
            game.Frames(1);
            continue;
        }
        // Popups go before shots, so no shot is tried while one is open.
        if (!game.Popups().empty()) {
            if (AnswerPopups(game, rng, tally)) {
                ++finished;
                std::cout << Json{{"game", finished},
                                  {"attempts", tally.attempts},
                                  {"accepted", tally.accepted},
                                  {"while_pending", tally.whilePending},
                                  {"continues", tally.continues}}
                                 .dump()
                          << std::endl;
                total.attempts += tally.attempts;
                total.accepted += tally.accepted;
                total.whilePending += tally.whilePending;
                total.continues += tally.continues;
                // The game's numbers are already in the total, so the next game starts from zero
                // and nothing is counted twice.
                tally = GameTally{};
            }
            if (Broken(game)) return 3;
            continue;
        }
        // A shot at a random moment: often while something still moves.
        if (board.value("pending_moves", 0) > 0 || !board.value("ready", false))
            ++tally.whilePending;
        // Refused shots count as attempts too. The busy test above uses the board read at the top
        // of this turn, before the shot.
        ++tally.attempts;
        const Json shot = game.Shoot(static_cast<int>(rng() % 5));
        if (shot.value("accepted", false)) {
            ++tally.accepted;
            if (trace)
                std::cerr
                    << Json{{"frame", game.Frames()}, {"shot", shot}, {"before", board}}.dump()
                    << "\n";
        }
        // Gives 0 to 39 frames; at 0 the next turn follows with no wait. A wait of 12 adds 14 to
        // the frames total, which leaves out frames spent on popups or without a board.
        const int wait = static_cast<int>(rng() % 40);
        if (wait > 0) game.Frames(wait);
        frames += wait + 2;
        if (Broken(game)) return 3;
    }
    std::cout << Json{{"done", true},
                      {"games", finished},
                      {"attempts", total.attempts},
                      {"accepted", total.accepted},
                      {"while_pending", total.whilePending},
                      {"continues", total.continues},
                      {"frames", frames}}
                     .dump()
              << std::endl;
    return 0;
}

}  // namespace bot
