#pragma once

#include <cstdint>
#include <string>

// Posts scores to the game service's leaderboard, only while the player is signed in. A plain
// single object (CSingleton<LeaderBoardManager>) without state.
class LeaderBoardManager {
  public:
    // Does nothing; the app-wide data manager calls it at creation.
    void Init() {}
    // Posts score to boardID when the player is signed in (a failed post is logged as an
    // error); nothing when signed out.
    void ReportScore(std::int64_t score, const std::string& boardID);
};
