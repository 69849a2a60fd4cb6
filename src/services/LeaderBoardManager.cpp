/*
 * Sends a score to the game service without keeping it: one offered while signed out is dropped,
 * not queued.
 */
#include "services/LeaderBoardManager.h"

#include "engine/util/Log.h"
#include "platform/GameServiceSdk.h"

void LeaderBoardManager::ReportScore(std::int64_t score, const std::string& boardID) {
    platform::GameServiceSdk& service = platform::GameService();
    if (!service.IsAuthenticated()) return;
    // Both values are captured by copy, because the answer may come after the caller's boardID is
    // gone.
    service.ReportScore(score, boardID, [score, boardID](bool success) {
        if (!success) engine::log::Error("posting {} to {} failed", score, boardID);
    });
}
