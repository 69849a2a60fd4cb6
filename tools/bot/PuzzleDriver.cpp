#include "PuzzleDriver.h"

#include <cstdlib>
#include <stdexcept>

#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "boot/Boot.h"
#include "core/CDefine.h"
#include "engine/Engine.h"
#include "engine/control/ControlServer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/PopupManager.h"
#include "scenes/BoardControl.h"

namespace bot {

std::string AssetsFolder() {
    const char* assets = std::getenv("QUILL_ASSETS");
    if (assets && *assets) return assets;
    return QUILL_BOT_ASSETS;
}

PuzzleDriver::PuzzleDriver(DriverOptions options) : m_options(std::move(options)) {
    // Every frame in which the board would take a shot is checked against its rules at rest.
    scenes::SetBoardChecks(true);
    scenes::ClearBoardCheckFailures();
    // The game the program runs, on the headless backend and a frozen clock, spoken to in
    // process instead of on standard input.
    boot::BootOptions boot;
    boot.run.headless = true;
    boot.run.dt = m_options.dt;
    boot.run.width = m_options.width;
    boot.run.height = m_options.height;
    boot.dataDir = m_options.dataDir;
    boot.assetsDir = AssetsFolder();
    boot.seed = m_options.seed;
    boot.language = m_options.language;
    boot.startScene = m_options.startScene;
    boot.clock = m_options.clock;
    try {
        m_game = boot::Boot(boot);
    } catch (const boot::BootError& error) {
        throw std::runtime_error(std::string("the headless game did not open: ") + error.what());
    }
    m_server = std::make_unique<engine::ControlServer>(m_game->Loop());

    // Like a client, set the world up before the first frame reads it. A player who reaches the
    // puzzle this way has finished the tutorial, unless the run says otherwise: the puzzle would
    // wait for tutorial steps nobody drives.
    bool tutorialGiven = false;
    for (const Json& pref : m_options.prefs)
        tutorialGiven = tutorialGiven || pref.value("key", "") == "TUTORAIL_COMPLETE_COUNT";
    if (!tutorialGiven) {
        Ok({{"cmd", "set_pref"},
            {"key", "TUTORAIL_COMPLETE_COUNT"},
            {"type", "int"},
            {"value", 36}});
    }
    for (const Json& pref : m_options.prefs) {
        Json command = pref;
        command["cmd"] = "set_pref";
        Ok(command);
    }
    Frames(1);
}

bool PuzzleDriver::PlayAgain() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes || scenes->IsLoaded(CDefine::InGameSceneName) ||
        scenes->IsLoadRequested(CDefine::InGameSceneName))
        return false;
    scenes->LoadScene(CDefine::InGameSceneName, engine::LoadSceneMode::Additive);
    Frames(1);
    return true;
}

PuzzleDriver::~PuzzleDriver() {
    m_server.reset();
    // The app quits as when the player closes it.
    if (m_game) m_game->Loop().Quit();
    m_game.reset();
}

engine::GameLoop& PuzzleDriver::Loop() {
    return m_game->Loop();
}

Json PuzzleDriver::Command(const Json& command) {
    const std::string name = command.value("cmd", "");
    Json answer = m_server->Execute(command);
    // Keep the frame count: the commands that run frames say how many.
    if (answer.value("ok", false)) {
        if (name == "advance" || name == "frames") m_frames += answer.value("frames", 0L);
        if (name == "shoot" || name == "tap") m_frames += 2;
    }
    return answer;
}

Json PuzzleDriver::Ok(const Json& command) {
    Json answer = Command(command);
    if (!answer.value("ok", false)) {
        throw std::runtime_error(command.dump() +
                                 " failed: " + answer.value("error", std::string()));
    }
    return answer;
}

Json PuzzleDriver::State() {
    return Ok({{"cmd", "state"}});
}

Json PuzzleDriver::Board() {
    return scenes::BoardState();
}

std::vector<int> PuzzleDriver::Cells() {
    Json board = Board();
    if (board.is_null()) return {};
    return board["cells"].get<std::vector<int>>();
}

std::vector<std::string> PuzzleDriver::Popups() {
    return State()["popups"].get<std::vector<std::string>>();
}

bool PuzzleDriver::PopupVisible(const std::string& name) {
    for (const std::string& p : Popups())
        if (p == name) return true;
    return false;
}

void PuzzleDriver::Frames(int count) {
    Ok({{"cmd", "frames"}, {"count", count}});
}

void PuzzleDriver::Advance(double seconds) {
    Ok({{"cmd", "advance"}, {"seconds", seconds}});
}

const std::vector<std::string>& PuzzleDriver::BrokenRules() const {
    return scenes::BoardCheckFailures();
}

bool PuzzleDriver::CloseStartOffer(double maxSeconds) {
    constexpr const char* kOffer = "Popup - Ads_256_Building";
    const long limit = static_cast<long>(maxSeconds / m_options.dt) + 1;
    for (long i = 0; i < limit && !PopupVisible(kOffer); ++i)
        Frames(1);
    if (!PopupVisible(kOffer) || !Tap(std::string(kOffer) + "/CloseButton")) return false;
    Frames(1);
    return !PopupVisible(kOffer);
}

bool PuzzleDriver::WaitUntilReady(double maxSeconds) {
    // Asked every frame, so it asks the game directly instead of building the whole state.
    const long limit = static_cast<long>(maxSeconds / m_options.dt) + 1;
    for (long i = 0; i < limit; ++i) {
        if (scenes::BoardReadyForShot()) return true;
        if (InGameManager::b_isGameOvered || !engine::ui::PopupManager::VisiblePopups().empty())
            return false;
        m_game->Loop().RunFrame();
        ++m_frames;
    }
    return false;
}

bool PuzzleDriver::AtRest() {
    if (!scenes::BoardReadyForShot()) return false;
    // The board's own step or lift is part of the shot too.
    InGameManager* game = engine::FindObjectOfType<InGameManager>();
    if (game && game->moveBrickPositionTwn.IsActive()) return false;
    for (int i = 0; i < InGameData::GetIntBrickListSize(); ++i) {
        engine::GameObject* obj = InGameData::GetBrickObjectAtIndex(i);
        if (!obj) continue;
        BrickManager* brick = obj->GetComponent<BrickManager>();
        if (brick && brick->e_myMovingStatus != e_BrickMoveStatus::CanMove) return false;
    }
    return true;
}

bool PuzzleDriver::WaitUntilAtRest(double maxSeconds) {
    // A merge's end schedules the falls into the cells it freed a moment later (less than a
    // frame): the board counts as at rest only when it stayed so for a few frames.
    constexpr int kQuietFrames = 3;
    const long limit = static_cast<long>(maxSeconds / m_options.dt) + 1;
    int quiet = 0;
    for (long i = 0; i < limit; ++i) {
        quiet = AtRest() ? quiet + 1 : 0;
        if (quiet >= kQuietFrames) return true;
        if (InGameManager::b_isGameOvered || !engine::ui::PopupManager::VisiblePopups().empty())
            return false;
        m_game->Loop().RunFrame();
        ++m_frames;
    }
    return false;
}

Json PuzzleDriver::Shoot(int column) {
    return Ok({{"cmd", "shoot"}, {"column", column}});
}

bool PuzzleDriver::Tap(const std::string& target) {
    Json answer = Command({{"cmd", "tap"}, {"target", target}});
    return answer.value("ok", false) && answer.value("clicked", true);
}

}  // namespace bot
