#include "ControllerFixture.h"

#include "board/AnimationEventReceiver.h"
#include "board/BrickManager.h"
#include "board/CObjectPoolingManager.h"
#include "board/CameraShake.h"
#include "board/ComboEfffectManager.h"
#include "board/DisappearEffect.h"
#include "board/GameOverChecker.h"
#include "board/InGameData.h"
#include "board/InGameEffectManager.h"
#include "board/InGameManager.h"
#include "board/ItemAnimationTimeline.h"
#include "board/TouchPadManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenScale.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/GameEvents.h"
#include "engine/ui/PopupManager.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "ingame_ui/InGameUIManager.h"
#include "meta/SkinDataManager.h"
#include "platform/AnalyticsSdk.h"
#include "platform/DataFolder.h"

namespace {

constexpr float kColumnStep = 0.9f;
constexpr float kRowStep = 0.85f;
constexpr float kRow0LocalY = 0.9f;
constexpr float kLauncherY = -3.6f;
constexpr float kPadY = -4.4f;

float ColumnX(int c) {
    return (static_cast<float>(c) - 2.0f) * kColumnStep;
}

engine::GameObject& MakeBrick(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject& root = scene.CreateObject(CDefine::NEW_BRICK, parent);
    root.SetTag("BrickObj");
    auto& own = root.AddComponent<engine::BoxCollider2D>();
    own.SetSize({0.85f, 0.8f});
    own.SetEnabled(false);
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.SetEnabled(false);
    engine::GameObject& image = scene.CreateObject("Image", &root.GetTransform());
    auto& imageRenderer = image.AddComponent<engine::SpriteRenderer>();
    engine::GameObject& back = scene.CreateObject("LevelBackGround", &root.GetTransform());
    auto& backRenderer = back.AddComponent<engine::SpriteRenderer>();
    engine::GameObject& bar = scene.CreateObject("GameOverBar", &root.GetTransform());
    bar.GetTransform().SetLocalPosition({0.0f, -0.4f, 0.0f});
    auto& barCollider = bar.AddComponent<engine::BoxCollider2D>();
    barCollider.SetTrigger(true);
    barCollider.SetSize({0.8f, 0.1f});
    barCollider.SetEnabled(false);
    auto& brick = root.AddComponent<BrickManager>();
    brick.brickSpriteImage = imageRenderer;
    brick.brickLevelBackGround = backRenderer;
    brick.gameOverCheckBar = bar;
    return root;
}

// A pooled particle effect that plays for `duration` and returns itself.
engine::GameObject& MakeParticleEffect(const std::string& name, float duration,
                                       engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject& root = scene.CreateObject(name, parent);
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    particles.Main().duration = duration;
    particles.Main().loop = false;
    particles.Main().startLifetime = engine::MinMaxValue(0.05f);
    particles.Main().playOnAwake = false;
    root.AddComponent<InGameEffectManager>();
    return root;
}

engine::GameObject& MakeItemAnimation(const std::string& name, ItemAnimationTimeline::Kind kind,
                                      float hit, float end, engine::Scene& scene,
                                      engine::Transform* parent) {
    engine::GameObject& root = scene.CreateObject(name, parent);
    auto& timeline = root.AddComponent<ItemAnimationTimeline>();
    timeline.e_itemKind = kind;
    timeline.f_hitTime = hit;
    timeline.f_scratchTime = hit + 0.1f;
    timeline.f_endTime = end;
    engine::GameObject& art = scene.CreateObject("Art", &root.GetTransform());
    art.AddComponent<engine::SpriteRenderer>();
    art.AddComponent<AnimationEventReceiver>();
    return root;
}

// Every pooled kind with its copy count.
std::vector<std::pair<std::string, int>> PoolKinds() {
    std::vector<std::pair<std::string, int>> kinds = {
        {CDefine::NEW_BRICK, 40},
        {CDefine::BRICK_EFFECT, 4},
        {CDefine::MERGE_PARTICLE, 2},
        {CDefine::COMBO_EFFECT, 2},
        {CDefine::MAGIC_EFFECT, 1},
        {CDefine::HAMMER_EFFECT, 4},
        {InGameManager::MAGIC_DIRECTION, 1},
        {InGameManager::HAMMER_DIRECTION, 1},
    };
    for (int i = 0; i < 4; ++i)
        kinds.emplace_back(CDefine::CAT_FOOT + std::to_string(i), 1);
    const std::string effectSkin = SkinDataManager::GetSelectedEffectSkinName();
    if (!effectSkin.empty()) kinds.emplace_back(effectSkin, 5);
    return kinds;
}

void RegisterTemplates() {
    using engine::Prefabs;
    Prefabs::Register(CDefine::NEW_BRICK, MakeBrick);
    Prefabs::Register(
        CDefine::BRICK_EFFECT, [](engine::Scene & s, engine::Transform * p) -> auto& {
            engine::GameObject& o = s.CreateObject(CDefine::BRICK_EFFECT, p);
            o.AddComponent<engine::SpriteRenderer>();
            return o;
        });
    Prefabs::Register(
        CDefine::MERGE_PARTICLE, [](engine::Scene & s, engine::Transform * p) -> auto& {
            return MakeParticleEffect(CDefine::MERGE_PARTICLE, 0.1f, s, p);
        });
    Prefabs::Register(
        CDefine::COMBO_EFFECT, [](engine::Scene & s, engine::Transform * p) -> auto& {
            engine::GameObject& o = s.CreateObject(CDefine::COMBO_EFFECT, p);
            o.AddComponent<engine::WorldText>();
            engine::GameObject& score = s.CreateObject("Score", &o.GetTransform());
            auto& text = score.AddComponent<engine::WorldText>();
            o.AddComponent<ComboEfffectManager>().scoreText = text;
            return o;
        });
    for (const char* hitEffect : {CDefine::MAGIC_EFFECT, CDefine::HAMMER_EFFECT}) {
        const std::string name = hitEffect;
        Prefabs::Register(
            name, [name](engine::Scene & s, engine::Transform * p) -> auto& {
                engine::GameObject& o = s.CreateObject(name, p);
                auto& particles = o.AddComponent<engine::ParticleSystem>();
                particles.Main().duration = 0.2f;
                particles.Main().loop = false;
                particles.Main().startLifetime = engine::MinMaxValue(0.1f);
                o.AddComponent<DisappearEffect>();
                return o;
            });
    }
    Prefabs::Register(
        InGameManager::MAGIC_DIRECTION, [](engine::Scene & s, engine::Transform * p) -> auto& {
            return MakeItemAnimation(InGameManager::MAGIC_DIRECTION,
                                     ItemAnimationTimeline::Kind::Magic, 0.4f, 1.0f, s, p);
        });
    Prefabs::Register(
        InGameManager::HAMMER_DIRECTION, [](engine::Scene & s, engine::Transform * p) -> auto& {
            return MakeItemAnimation(InGameManager::HAMMER_DIRECTION,
                                     ItemAnimationTimeline::Kind::Hammer, 0.35f, 0.8f, s, p);
        });
    for (int i = 0; i < 4; ++i) {
        const std::string name = CDefine::CAT_FOOT + std::to_string(i);
        Prefabs::Register(
            name, [name](engine::Scene & s, engine::Transform * p) -> auto& {
                return MakeItemAnimation(name, ItemAnimationTimeline::Kind::Skip, 0.35f, 0.9f, s,
                                         p);
            });
    }
    const std::string effectSkin = SkinDataManager::GetSelectedEffectSkinName();
    if (!effectSkin.empty()) {
        Prefabs::Register(
            effectSkin, [effectSkin](engine::Scene & s, engine::Transform * p) -> auto& {
                return MakeParticleEffect(effectSkin, 0.1f, s, p);
            });
    }
    Prefabs::Register(
        "ObjectPool", [](engine::Scene & s, engine::Transform * p) -> auto& {
            engine::GameObject& o = s.CreateObject("ObjectPool", p);
            auto& pool = o.AddComponent<CObjectPoolingManager>();
            for (const auto& [name, count] : PoolKinds()) {
                pool.poolingTargetObejcts.push_back(name);
                pool.poolMaxSize.push_back(count);
            }
            return o;
        });
}

}  // namespace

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
    RegisterTemplates();
    m_engine = std::make_unique<engine::Engine>();
    m_scene = &m_engine->Scenes().CreateScene(CDefine::InGameSceneName);
}

void ControllerTest::TearDown() {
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

void ControllerTest::BuildScene() {
    engine::Scene& scene = *m_scene;
    engine::AwakeBatch batch;

    engine::GameObject& cameraObj = scene.CreateObject("Main Camera");
    cameraObj.SetTag("MainCamera");
    m_camera = &cameraObj.AddComponent<engine::Camera>();
    cameraObj.AddComponent<CameraShake>();

    engine::GameObject& boardObj = scene.CreateObject("Board");
    boardObj.GetTransform().SetLocalPosition({0.0f, CDefine::BRICK_POSITION_DEFAULT, 0.0f});
    m_board = &boardObj.GetTransform();
    for (int i = 0; i < CDefine::i_sizeOfDefaultList; ++i) {
        engine::GameObject& anchor = scene.CreateObject(std::to_string(i), m_board);
        const int row = i / CDefine::i_lineSize;
        const int column = i % CDefine::i_lineSize;
        anchor.GetTransform().SetLocalPosition({ColumnX(column), kRow0LocalY + row * kRowStep, 0});
        anchor.AddComponent<engine::SpriteRenderer>();
    }

    engine::GameObject& shoot = scene.CreateObject("ShootPosition");
    for (int c = 0; c < CDefine::i_lineSize; ++c) {
        engine::GameObject& p = scene.CreateObject(std::to_string(c), &shoot.GetTransform());
        p.GetTransform().SetLocalPosition({ColumnX(c), kLauncherY, 0.0f});
    }

    engine::GameObject& padRoot = scene.CreateObject("Pads");
    for (int c = 0; c < CDefine::i_lineSize; ++c) {
        engine::GameObject& pad = scene.CreateObject(std::to_string(c), &padRoot.GetTransform());
        pad.SetTag("TouchPad");
        pad.GetTransform().SetLocalPosition({ColumnX(c), kPadY, 0.0f});
        pad.AddComponent<engine::BoxCollider2D>().SetSize({0.85f, 1.0f});
        for (int a = 0; a < 3; ++a) {
            scene.CreateObject("Arrow" + std::to_string(a), &pad.GetTransform())
                .AddComponent<engine::SpriteRenderer>();
        }
        pad.AddComponent<TouchPadManager>();
        m_pads[c] = &pad.GetTransform();
    }

    engine::GameObject& previews = scene.CreateObject("Previews");
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& holder =
            scene.CreateObject("PreviewImage" + std::to_string(i), &previews.GetTransform());
        holder.AddComponent<engine::SpriteRenderer>();
        engine::GameObject& slot = scene.CreateObject("Slot", &holder.GetTransform());
        m_previewSlots[i] = &slot.GetTransform();
    }

    engine::GameObject& area = scene.CreateObject("GameOverArea");
    area.GetTransform().SetLocalPosition({0.0f, -2.8f, 0.0f});
    auto& areaCollider = area.AddComponent<engine::BoxCollider2D>();
    areaCollider.SetTrigger(true);
    areaCollider.SetSize({5.0f, 0.3f});
    area.AddComponent<engine::Rigidbody2D>().SetKinematic(true);
    area.AddComponent<GameOverChecker>();

    engine::GameObject& poolParent = scene.CreateObject("PoolParent");
    engine::GameObject& popupCanvas = scene.CreateObject("PopupCanvas");
    scene.CreateObject("Base", &popupCanvas.GetTransform());

    engine::GameObject& hudObj = scene.CreateObject("InGameUIManager");
    hudObj.SetTag("InGameUIManager");
    m_hud = &hudObj.AddComponent<InGameUIManager>();

    engine::GameObject& controllerObj = scene.CreateObject("InGameManager");
    InGameManager& controller = controllerObj.AddComponent<InGameManager>();
    controller.inGameCam = *m_camera;
    for (int c = 0; c < CDefine::i_lineSize; ++c)
        controller.BrickTouchPannel[c] = *m_pads[c];
    controller.t_brickPosition = *m_board;
    for (int i = 0; i < 4; ++i)
        controller.t_BrickPreviews[i] = *m_previewSlots[i];
    controller.t_shootPosition = shoot.GetTransform();
    controller.ObjPoolParent = poolParent.GetTransform();
    controller.ingamePopupCanvas = popupCanvas.GetTransform();
    controller.s_objectPoolTemplateName = "ObjectPool";
    m_controller = &controller;
    m_hud->inGameManager = controller;
}

void ControllerTest::Restart() {
    m_engine.reset();
    CObjectPoolingManager::_instance.Reset();
    InGameManager::b_isGameOvered = false;
    m_engine = std::make_unique<engine::Engine>();
    m_scene = &m_engine->Scenes().CreateScene(CDefine::InGameSceneName);
    BuildScene();
}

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

int ValueOfSprite(const engine::SpritePtr& sprite) {
    if (!sprite) return 0;
    for (int v = 2; v <= CDefine::NOT_MERGE_VALUE; v *= 2) {
        if (sprite->Name() == SkinDataManager::ReturnBrickSpriteName(v)) return v;
    }
    return 0;
}

}  // namespace

int ControllerTest::PreviewShown(int i) const {
    auto* renderer =
        m_previewSlots[i]->Parent()->GetGameObject().GetComponent<engine::SpriteRenderer>();
    return renderer ? ValueOfSprite(renderer->GetSprite()) : 0;
}

int ControllerTest::WaitingShown() const {
    BrickManager* brick = m_controller->newBrickManager.Get();
    if (!brick || !brick->brickSpriteImage) return 0;
    return ValueOfSprite(brick->brickSpriteImage->GetSprite());
}

float ControllerTest::BoardY() const {
    return m_board->WorldPosition().y;
}

void ControllerTest::StoreGame(const std::array<int, 35>& cells, const std::array<int, 5>& queue,
                               float boardY) {
    for (int i = 0; i < 35; ++i)
        CPrefs::SaveIndexValue(i, std::to_string(cells[i]));
    for (int i = 0; i < 5; ++i)
        CPrefs::SavePreviewBrickValue(i, std::to_string(queue[i]));
    InGameData::SavePlayingGameBrickPosition(boardY);
    m_store.SetInt(CDefine::GAME_PLAYING_STATUS_KEY, static_cast<int>(e_GameStatus::isPlaying));
}

bool ControllerTest::Logged(const std::string& text) {
    for (const std::string& line : engine::log::Captured()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}
