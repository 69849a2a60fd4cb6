#pragma once

#include <string>
#include <vector>

#include "platform/GameServiceSdk.h"

namespace platform {

// The desktop stand-in of the game service: a local player whose sign-in answer is a setting
// (success, "User Canceled", or another failure), and local leaderboards kept in the data folder
// ("leaderboards.json": each board's posted scores, best first). Opening a leaderboard raises a
// request the game's stand-in screen answers by listing the board's scores.
class DesktopGameServiceSdk final : public GameServiceSdk {
  public:
    enum class SignInAnswer { Success, UserCanceled, Failure };
    // The message of a failure other than a cancellation.
    static constexpr const char* kFailureMessage = "Authentication failed: no network";

    void Activate() override { m_activated = true; }
    bool IsAuthenticated() const override { return m_signedIn; }
    void Authenticate(std::function<void(bool, const std::string&)> done) override;
    void SetPopupsAtTop() override {}
    void ReportScore(std::int64_t score, const std::string& board,
                     std::function<void(bool)> done) override;
    void ShowLeaderboard(const std::string& board) override;

    // ---- The stand-in's own controls ----
    void SetSignInAnswer(SignInAnswer answer) { m_answer = answer; }
    SignInAnswer GetSignInAnswer() const { return m_answer; }
    // Reads "success", "canceled" or "failure"; false for anything else.
    static bool ParseSignInAnswer(const std::string& text, SignInAnswer& out);
    bool IsActivated() const { return m_activated; }
    int SignInPrompts() const { return m_prompts; }
    // The last score posted in this run; -1 when none was.
    std::int64_t LastPostedScore() const { return m_lastPosted; }
    // The scores posted to a board (in every run), best first, at most kKept of them.
    static constexpr int kKept = 10;
    std::vector<std::int64_t> Scores(const std::string& board) const;
    // The board the game asked to see and not yet shown; empty when none (taking clears it).
    std::string TakeLeaderboardRequest();
    // Signs the player out and restores the default settings (tests, a new run).
    void Reset();

  private:
    bool m_activated = false;
    bool m_signedIn = false;
    SignInAnswer m_answer = SignInAnswer::Success;
    int m_prompts = 0;
    std::int64_t m_lastPosted = -1;
    std::string m_requested;
};

DesktopGameServiceSdk& DesktopGameService();

}  // namespace platform
