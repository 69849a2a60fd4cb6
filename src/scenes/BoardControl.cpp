/*
 * Lets a client of the control server watch and play the puzzle, and checks the board's rules
 * while it rests. The state field and the command look the controller up afresh on each call, so
 * they hold nothing of the scene; a link object placed in the scene withdraws both when it is
 * destroyed. A shot is a simulated tap that steps the engine itself and then judges success by
 * where the brick ended up. Readiness, the rest check and the reported state share one notion of a
 * waiting brick.
 */
#include "scenes/BoardControl.h"

#include <fmt/format.h>

#include <string>

#include "board/BoardInvariants.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/ScoreManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "engine/Engine.h"
#include "engine/control/ControlServer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "ingame_ui/GameResultShowManager.h"
#include "ingame_ui/InGamePopupManager.h"
#include "ingame_ui/InGameUIManager.h"
#include "scenes/InGameLayout.h"

namespace scenes {

namespace {

using Json = nlohmann::json;

InGameManager* Game() {
    return engine::FindObjectOfType<InGameManager>();
}

// The brick waiting at the launcher: loaded and not yet on its way (a shot brick stays the
// controller's newBrick until it lands, but it belongs to the board from the moment it flies).
engine::GameObject* WaitingBrick(InGameManager& game) {
    engine::GameObject* brick = game.newBrick.Get();
    if (!game.b_loadedNewBrick || !brick) return nullptr;
    // A shot brick hangs under the board's transform, which is how flight is told from waiting.
    if (game.t_brickPosition && brick->GetTransform().Parent() == game.t_brickPosition.Get())
        return nullptr;
    return brick;
}

#ifdef NDEBUG
bool g_checks = false;
#else
bool g_checks = true;
#endif
std::vector<std::string> g_failures;
constexpr size_t kMaxFailures = 50;

void CheckBoardNow() {
    // Moves may break the rules at rest for a while, so the board is checked only when it could
    // take a shot.
    if (!BoardReadyForShot()) return;
    for (const std::string& rule : CheckBoardAtRest()) {
        const std::string line = fmt::format("frame {}: {}", engine::Time::FrameCount(), rule);
        // A lasting break is found again in each checked frame, so the cap bounds the log as well
        // as the list: once 50 lines are held, further breaks are neither logged nor kept until
        // the list is cleared.
        if (g_failures.size() < kMaxFailures) {
            engine::log::Error("board at rest breaks a rule: {}", line);
            g_failures.push_back(line);
        }
    }
}

// Drops the puzzle's fields when the scene that registered them goes; checks the board at the
// end of every frame while the checks are on.
class BoardControlLink final : public engine::Behaviour {
  public:
    void LateUpdate() override {
        if (g_checks) CheckBoardNow();
    }
    void OnDestroy() override {
        // Both names must match the ones AttachBoardControl registers, or the entry would outlive
        // the scene.
        engine::ControlServer::RemoveStateField("board");
        engine::ControlServer::RemoveCommand("shoot");
    }
};

// One frame at the program's fixed step (the step the last frame ran with).
void RunOneFrame() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) throw engine::CommandError("the game is not running");
    float dt = engine::Time::UnscaledDeltaTime();
    // A last step of zero would not advance the game, so a sixtieth of a second stands in; the
    // negated test catches NaN too.
    if (!(dt > 0.0f)) dt = 1.0f / 60.0f;
    engine->Step(dt);
}

}  // namespace

// A missing controller is reported as a broken rule, so a caller cannot mistake an empty result
// for a board that was checked.
std::vector<std::string> CheckBoardAtRest() {
    InGameManager* game = Game();
    if (!game) return {"no board"};
    return BoardInvariants::CheckAtRest(WaitingBrick(*game));
}

void SetBoardChecks(bool on) {
    g_checks = on;
}

// This is the live list: later frames append to it and clearing empties it, so copy it to keep a
// snapshot.
const std::vector<std::string>& BoardCheckFailures() {
    return g_failures;
}

void ClearBoardCheckFailures() {
    g_failures.clear();
}

bool BoardReadyForShot() {
    InGameManager* game = Game();
    // This test must stay first, since the item and waiting-brick tests below dereference the
    // controller.
    if (!game || InGameManager::b_isGameOvered) return false;
    // An armed or playing item takes the next tap for itself: a release over a pad shoots nothing.
    const bool itemBusy = InGameUIManager::b_touchedMagicItemToUse ||
                          InGameUIManager::b_touchedHammerItemToUse ||
                          game->ItemInUse(e_ItemType::Magic) ||
                          game->ItemInUse(e_ItemType::Hammer) || game->ItemInUse(e_ItemType::Skip);
    return !itemBusy && WaitingBrick(*game) && InGameData::GetBrickCanMove() &&
           InGameData::ReturnMovableBrickNumber() == 0 && InGameUIManager::i_drawerCounter == 0 &&
           InGamePopupManager::GetPopupCount() == 0 && !game->completeBrickPositionChangeAndDestroy;
}

// The result drawer while it shows, null before.
Json ResultState() {
    const GameResultShowManager* result = GameResultShowManager::Instance();
    if (!result || !result->GetGameObject().ActiveInHierarchy()) return nullptr;
    const GameResultShowManager::View v = result->GetView();
    return Json{{"page", v.page},
                {"rows", v.rows},
                {"next", v.nextShown},
                {"to_lobby", v.lobbyShown},
                {"new_record", v.newRecord},
                {"gold", v.shownGold},
                {"ruby", v.shownRuby},
                {"coins_sent", v.coinsSent},
                {"coins_landed", v.coinsLanded}};
}

Json BoardState() {
    InGameManager* game = Game();
    if (!game) return nullptr;
    Json cells = Json::array();
    for (int i = 0; i < CDefine::i_sizeOfDefaultList; ++i)
        cells.push_back(InGameData::GetBrickValueAtIndex(i));
    Json previews = Json::array();
    // Preview slots count from 1, unlike the cells above, which count from 0.
    for (int slot = 1; slot <= 4; ++slot)
        previews.push_back(CPrefs::LoadPreviewBrickValueToInt(slot));
    const bool waiting = WaitingBrick(*game) != nullptr;
    Json item = nullptr;
    // Later tests override earlier ones, so with several set, hammer wins over magic and magic
    // over skip.
    if (InGameUIManager::b_touchedSkipItemToUse || game->ItemInUse(e_ItemType::Skip)) item = "skip";
    if (InGameUIManager::b_touchedMagicItemToUse || game->ItemInUse(e_ItemType::Magic))
        item = "magic";
    if (InGameUIManager::b_touchedHammerItemToUse || game->ItemInUse(e_ItemType::Hammer))
        item = "hammer";
    return Json{{"cells", cells},
                {"waiting", waiting ? game->newBrickValue : 0},
                {"previews", previews},
                {"y", game->t_brickPosition ? game->t_brickPosition->WorldPosition().y
                                            : game->f_brickPositionY},
                {"pending_moves", InGameData::GetBoolBrickValue()},
                {"game_over", InGameManager::b_isGameOvered},
                {"combo", ScoreManager::comboCount},
                {"ready", BoardReadyForShot()},
                {"item", item},
                {"shots", InGameData::ShootCount()},
                {"result", ResultState()}};
}

Json Shoot(const Json& command) {
    const int column = engine::control::RequireInt(command, "column");
    if (column < 0 || column > 4) throw engine::CommandError("field \"column\" must be 0 to 4");
    InGameManager* game = Game();
    if (!game) throw engine::CommandError("no board");
    engine::Transform* pad = game->BrickTouchPannel[static_cast<size_t>(column)].Get();
    engine::Camera* camera = game->inGameCam ? game->inGameCam.Get() : engine::Camera::Main();
    engine::Input* input = engine::Input::Current();
    if (!pad || !camera || !input) throw engine::CommandError("the board has no pads");

    // The finger goes down on the pad at the launcher's height, where nothing else is.
    const engine::Vec3 at{pad->WorldPosition().x, layout::kLauncherY, 0.0f};
    const engine::Vec2 screen = camera->WorldToScreenPoint(at);
    // Remembered before the tap, because the controller's newBrick may be a different brick once
    // the two frames have run.
    engine::Ref<engine::GameObject> brick = game->newBrick;
    // A brick already in flight hangs under the board before the tap; without this flag, a tap
    // that did nothing would be answered as accepted.
    const bool wasLoaded = WaitingBrick(*game) != nullptr;
    // Asked before the tap, while the shot has not yet changed the board; afterwards the column
    // could give another cell.
    const int cell = InGameData::ReturnBrickIndex(column);

    // Press and release each get a frame of their own, so the game handles the finger going down
    // before it sees it lifted.
    input->InjectPointerDown(screen);
    RunOneFrame();
    input->InjectPointerUp(screen);
    RunOneFrame();

    // The two frames may have replaced the scene, so the controller is looked up again rather than
    // used through the old pointer.
    game = Game();
    // Success is read from the result, not from the input: a brick that waited before the tap and
    // now hangs under the board was shot.
    const bool accepted = wasLoaded && brick && game && game->t_brickPosition &&
                          brick->GetTransform().Parent() == game->t_brickPosition.Get();
    Json answer{{"accepted", accepted}, {"column", column}};
    if (accepted) answer["cell"] = cell;
    return answer;
}

// Call this once while building a puzzle scene. The link object ties the registrations to the
// scene: destroying it removes them, and its LateUpdate drives the rest checks, so without it
// neither would happen.
void AttachBoardControl(engine::Scene& scene) {
    engine::ControlServer::AddStateField("board", [] { return BoardState(); });
    engine::ControlServer::AddCommand("shoot", [](const Json& c) { return Shoot(c); });
    scene.CreateObject("BoardControl").AddComponent<BoardControlLink>();
}

}  // namespace scenes
