/*
 * Runs the puzzle scene in a test engine with every outside input pinned: an own preference store,
 * a fixed clock, a seeded random generator and a set output size. A test usually writes a saved
 * game with StoreGame, calls BuildScene to load it, runs frames until the board is ready, then
 * taps pads and compares live cells with stored ones. Several game classes keep static state, so
 * SetUp, TearDown and Restart reset it by hand around the engine's lifetime.
 */
#include "ControllerFixture.h"

#include "PuzzleScene.h"

#include "board/AnimationEventReceiver.h"
#include "board/BrickManager.h"
#include "board/CObjectPoolingManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenScale.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/GameEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupManager.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "ingame_ui/InGameUIManager.h"
#include "meta/SkinDataManager.h"
#include "platform/AnalyticsSdk.h"
#include "platform/DataFolder.h"

// The store is installed first, and the one before it remembered, so that the preference reads and
// writes that follow hit the test's own store. The static flags and counters are reset because
// they outlive the previous test's engine.
void ControllerTest::SetUp() {
    m_previousStore = engine::PreferenceStore::Installed();
    engine::PreferenceStore::Install(&m_store);
    m_sdk.SetTestMode(true);
    platform::InstallAnalytics(&m_sdk);
    platform::DataFolder::Set("");
    engine::Clock::Set({2024, 3, 9, 10, 0, 0});
    engine::Random::Seed(1234);
    engine::log::CaptureForTests(true);
    engine::ScreenScale::SetOutputSize(540, 960);
    engine::ui::PopupManager::ResetState();
    engine::GameEvents::Clear();
    StatisticsData::SetTutorialProgressCount(36);
    InGameManager::b_isGameOvered = false;
    InGameUIManager::i_drawerCounter = 0;
    InGameUIManager::InitItemTouch();
    SkinDataManager::EnsureLoaded();
    m_engine = std::make_unique<engine::Engine>();
    m_scene = &m_engine->Scenes().CreateScene(CDefine::InGameSceneName);
}

void ControllerTest::TearDown() {
    // The engine goes first, while store, clock and analytics are still installed, so objects
    // being destroyed can still reach them. The static references are cleared after it, and the
    // previous store comes back last.
    m_engine.reset();
    CObjectPoolingManager::_instance.Reset();
    AnimationEventReceiver::hit.Reset();
    InGameUIManager::InitItemTouch();
    InGameUIManager::i_drawerCounter = 0;
    engine::ui::PopupManager::ResetState();
    engine::log::CaptureForTests(false);
    engine::Clock::Reset();
    platform::InstallAnalytics(nullptr);
    engine::PreferenceStore::Install(m_previousStore);
}

// Also refreshes the cached pointers to camera, board, pads and slots. They belong to the current
// scene, so any saved game has to be stored before this call to be resumed.
void ControllerTest::BuildScene() {
    engine::AwakeBatch batch;
    const scenes::ingame::Parts parts = testsupport::puzzle::BuildScene(*m_scene);
    m_camera = parts.camera;
    m_board = parts.board;
    m_pads = parts.pads;
    m_previewSlots = parts.previewSlots;
    m_hud = parts.hud->GetComponent<InGameUIManager>();
    m_controller = m_scene->FindObjectOfType<InGameManager>(true);
}

// Imitates closing and reopening the game: scene and pool are rebuilt, but m_store is kept, so the
// new scene resumes from what the old one saved. Pointers a test took from the old scene are
// invalid afterwards.
void ControllerTest::Restart() {
    m_engine.reset();
    CObjectPoolingManager::_instance.Reset();
    InGameManager::b_isGameOvered = false;
    m_engine = std::make_unique<engine::Engine>();
    m_scene = &m_engine->Scenes().CreateScene(CDefine::InGameSceneName);
    BuildScene();
}

// Runs at least one frame before the first check when limit is positive, so a shot just made can
// take effect. Ready means that movement is allowed, the next brick is loaded and no brick is
// still moving; false means the limit in game seconds ran out.
bool ControllerTest::RunUntilReady(float limit) {
    for (float t = 0.0f; t < limit; t += kFrame) {
        Frame();
        if (InGameData::GetBrickCanMove() && m_controller->b_loadedNewBrick &&
            InGameData::ReturnMovableBrickNumber() == 0) {
            return true;
        }
    }
    return false;
}

engine::Vec2 ControllerTest::ScreenOf(engine::Vec3 world) const {
    return m_camera->WorldToScreenPoint(world);
}

// Only queues the event, so a frame must run before the game reacts to it.
void ControllerTest::Press(engine::Vec3 world) {
    m_engine->GetInput().InjectPointerDown(ScreenOf(world));
}

void ControllerTest::Move(engine::Vec3 world) {
    m_engine->GetInput().InjectPointerMove(ScreenOf(world));
}

void ControllerTest::Release(engine::Vec3 world) {
    m_engine->GetInput().InjectPointerUp(ScreenOf(world));
}

engine::Vec3 ControllerTest::PadPosition(int column) const {
    return m_pads[column]->WorldPosition();
}

void ControllerTest::Shoot(int column) {
    Tap(PadPosition(column));
}

// The frame between press and release lets the game see them as two separate steps; the one after
// lets it handle the release.
void ControllerTest::Tap(engine::Vec3 world) {
    Press(world);
    Frame();
    Release(world);
    Frame();
}

std::array<int, 35> ControllerTest::Cells() const {
    std::array<int, 35> cells{};
    for (int i = 0; i < 35; ++i)
        cells[i] = InGameData::GetBrickValueAtIndex(i);
    return cells;
}

// Reads the stored copy of the board, whereas Cells reads the live one; comparing both shows
// whether a change was saved.
std::array<int, 35> ControllerTest::SavedCells() const {
    std::array<int, 35> cells{};
    for (int i = 0; i < 35; ++i)
        cells[i] = CPrefs::ReturnIndexValue(i);
    return cells;
}

std::array<int, 5> ControllerTest::StoredQueue() const {
    std::array<int, 5> queue{};
    for (int i = 0; i < 5; ++i)
        queue[i] = CPrefs::LoadPreviewBrickValueToInt(i);
    return queue;
}

namespace {

// Works backwards from the picture to the value by trying each power of two, 2, 4, 8 and so on, up
// to and including NOT_MERGE_VALUE. A null sprite or a name that matches none gives 0.
int ValueOfSprite(const engine::SpritePtr& sprite) {
    if (!sprite) return 0;
    for (int v = 2; v <= CDefine::NOT_MERGE_VALUE; v *= 2) {
        if (sprite->Name() == SkinDataManager::ReturnBrickSpriteName(v)) return v;
    }
    return 0;
}

}  // namespace

int ControllerTest::PreviewShown(int i) const {
    // The slot marks the place; its parent's image shows the value.
    auto* image = m_previewSlots[i]->Parent()->GetGameObject().GetComponent<engine::ui::Image>();
    return image ? ValueOfSprite(image->GetSprite()) : 0;
}

int ControllerTest::WaitingShown() const {
    BrickManager* brick = m_controller->newBrickManager.Get();
    // Between a shot and the loading of the next brick there may be none waiting, which reads as
    // 0.
    if (!brick || !brick->brickSpriteImage) return 0;
    return ValueOfSprite(brick->brickSpriteImage->GetSprite());
}

float ControllerTest::BoardY() const {
    return m_board->WorldPosition().y;
}

// Writes a game in progress the way the game keeps it, numbers as decimal text. Without the
// playing status at the end the values would be there, but not marked as a game to resume.
void ControllerTest::StoreGame(const std::array<int, 35>& cells, const std::array<int, 5>& queue,
                               float boardY) {
    for (int i = 0; i < 35; ++i)
        CPrefs::SaveIndexValue(i, std::to_string(cells[i]));
    for (int i = 0; i < 5; ++i)
        CPrefs::SavePreviewBrickValue(i, std::to_string(queue[i]));
    InGameData::SavePlayingGameBrickPosition(boardY);
    m_store.SetInt(CDefine::GAME_PLAYING_STATUS_KEY, static_cast<int>(e_GameStatus::isPlaying));
}

// Matches any part of a captured line, so prefixes do not matter; it relies on the capture that
// SetUp turns on.
bool ControllerTest::Logged(const std::string& text) {
    for (const std::string& line : engine::log::Captured()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}
