#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The game-services SDK as the game sees it: sign-in of the local player, posting a score to a
// leaderboard and the service's own leaderboard screen. Answers arrive on the main thread.
class GameServiceSdk {
  public:
    virtual ~GameServiceSdk() = default;

    // Sets the plugin up (client configuration, debug log, the active social platform).
    virtual void Activate() = 0;
    virtual bool IsAuthenticated() const = 0;
    // Asks to sign the local player in; done(success, message) answers. A player who dismissed
    // the prompt answers (false, "User Canceled").
    virtual void Authenticate(std::function<void(bool, const std::string&)> done) = 0;
    // Places the service's own popups (welcome, achievements) at the top of the screen.
    virtual void SetPopupsAtTop() = 0;
    // Posts a score to a leaderboard; done(success) answers.
    virtual void ReportScore(std::int64_t score, const std::string& board,
                             std::function<void(bool)> done) = 0;
    // Opens the service's screen of one leaderboard.
    virtual void ShowLeaderboard(const std::string& board) = 0;
};

GameServiceSdk& GameService();
// Installs an SDK (owned by the caller, kept alive while installed); null restores the default.
void InstallGameService(GameServiceSdk* sdk);

}  // namespace platform
