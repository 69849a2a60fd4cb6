/*
 * Plays a game service whose leaderboards are one JSON object in the data folder, each board name
 * mapping to its scores. Authenticate gives the configured answer, and after a success ReportScore
 * accepts scores: it reads the file, merges the score in and writes the whole object back. The
 * boards are not cached, so each call works from what the file holds at that moment.
 * ShowLeaderboard just leaves a board's name until TakeLeaderboardRequest collects it.
 */
#include "platform/DesktopGameServiceSdk.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/util/Log.h"
#include "platform/DataFolder.h"

namespace platform {

namespace {

constexpr const char* kFile = "leaderboards.json";

GameServiceSdk* g_installed = nullptr;

// Every board's scores; an unreadable file reads as empty (logged) and is replaced on the next
// post.
nlohmann::json ReadBoards() {
    std::ifstream in(DataFolder::PathOf(kFile));
    if (!in) return nlohmann::json::object();
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so takes the warning path below.
    nlohmann::json boards = nlohmann::json::parse(in, nullptr, false);
    if (!boards.is_object()) {
        engine::log::Warn("game service: {} is unreadable; the local leaderboards start empty",
                          kFile);
        return nlohmann::json::object();
    }
    return boards;
}

}  // namespace

DesktopGameServiceSdk& DesktopGameService() {
    static DesktopGameServiceSdk sdk;
    return sdk;
}

GameServiceSdk& GameService() {
    return g_installed ? *g_installed : DesktopGameService();
}

void InstallGameService(GameServiceSdk* sdk) {
    g_installed = sdk;
}

bool DesktopGameServiceSdk::ParseSignInAnswer(const std::string& text, SignInAnswer& out) {
    if (text == "success") {
        out = SignInAnswer::Success;
    } else if (text == "canceled") {
        out = SignInAnswer::UserCanceled;
    } else if (text == "failure") {
        out = SignInAnswer::Failure;
    } else {
        // An unknown word leaves out as it was, so the caller's earlier setting survives.
        return false;
    }
    return true;
}

void DesktopGameServiceSdk::Authenticate(std::function<void(bool, const std::string&)> done) {
    ++m_prompts;
    switch (m_answer) {
        case SignInAnswer::Success:
            // Set before done runs, so that the callback can already post a score. The other two
            // answers leave an earlier sign-in as it is.
            m_signedIn = true;
            engine::log::Info("game service: the local player signed in");
            if (done) done(true, "");
            break;
        case SignInAnswer::UserCanceled:
            if (done) done(false, "User Canceled");
            break;
        case SignInAnswer::Failure:
            if (done) done(false, kFailureMessage);
            break;
    }
}

void DesktopGameServiceSdk::ReportScore(std::int64_t score, const std::string& board,
                                        std::function<void(bool)> done) {
    if (!m_signedIn) {
        if (done) done(false);
        return;
    }
    nlohmann::json boards = ReadBoards();
    std::vector<std::int64_t> scores = Scores(board);
    scores.push_back(score);
    std::sort(scores.begin(), scores.end(), std::greater<>());
    // unique removes only neighbouring duplicates, hence the sort before it: stored 50, 30 and a
    // new 30 become 50, 30, 30 and then 50, 30.
    scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
    if (scores.size() > static_cast<std::size_t>(kKept)) scores.resize(kKept);
    boards[board] = scores;
    bool ok = DataFolder::Ensure();
    if (ok) {
        std::ofstream out(DataFolder::PathOf(kFile), std::ios::trunc);
        out << boards.dump(1) << '\n';
        ok = static_cast<bool>(out);
    }
    if (ok) m_lastPosted = score;
    if (done) done(ok);
}

std::vector<std::int64_t> DesktopGameServiceSdk::Scores(const std::string& board) const {
    nlohmann::json boards = ReadBoards();
    std::vector<std::int64_t> scores;
    auto it = boards.find(board);
    if (it == boards.end() || !it->is_array()) return scores;
    for (const auto& v : *it) {
        // Entries that are not integers are skipped, so a stray value does not cost the board its
        // other scores.
        if (v.is_number_integer()) scores.push_back(v.get<std::int64_t>());
    }
    std::sort(scores.begin(), scores.end(), std::greater<>());
    return scores;
}

void DesktopGameServiceSdk::ShowLeaderboard(const std::string& board) {
    m_requested = board;
}

std::string DesktopGameServiceSdk::TakeLeaderboardRequest() {
    std::string board;
    // Swapping with an empty string hands a request out once; asking again gives an empty name
    // until the next ShowLeaderboard.
    board.swap(m_requested);
    return board;
}

void DesktopGameServiceSdk::Reset() {
    *this = DesktopGameServiceSdk();
}

}  // namespace platform
