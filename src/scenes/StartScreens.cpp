/*
 * Builds the start and tutorial scenes from code. Both begin with a camera, a canvas and the same
 * backdrop of sky, clouds, title and bricks, whose floating parts each run their own sine wave.
 * The start scene adds status and version texts, a popup canvas and the loader that works with
 * them. The tutorial scene translates its texts and adds a single object that carries the bridge,
 * the scene loader and the scene manager component.
 */
#include "scenes/StartScreens.h"

#include <BuildConfig.h>

#include <cmath>
#include <string>

#include "app/CSceneManager.h"
#include "app/StartSceneLoader.h"
#include "app/TutorialBridge.h"
#include "core/CDefine.h"
#include "core/LanguageManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneLoader.h"
#include "engine/ui/Text.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Floats a UI element gently up and down around where it was placed (unscaled time: the start
// has no game to pause).
class Float final : public engine::Behaviour {
  public:
    Float(float phase, float height, float speed)
        : m_phase(phase), m_height(height), m_speed(speed) {}
    // The resting place is read once, at Start, so the element must be in position by then. A
    // later move from elsewhere is overwritten by the next Update.
    void Start() override { m_base = ui::RectTransform::Of(GetGameObject()).AnchoredPosition(); }
    void Update() override {
        const auto t = static_cast<float>(engine::Time::UnscaledTimeSinceStart());
        // The offset comes from the total time, not from a sum of frame steps, so it cannot drift.
        // One cycle lasts 2 pi / speed: about 7.9 s for the clouds at 0.8 and 2.9 s for the bricks
        // at 2.2.
        ui::RectTransform::Of(GetGameObject())
            .SetAnchoredPosition({m_base.x, m_base.y + m_height * std::sin(m_speed * t + m_phase)});
    }

  private:
    float m_phase;
    float m_height;
    float m_speed;
    Vec2 m_base;
};

GameObject& MainCamera(engine::Scene& scene, Color background) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(background);
    return cameraObject;
}

engine::Transform& ScreenCanvas(engine::Scene& scene, const char* name, int order) {
    GameObject& canvasObject = scene.CreateObject(name);
    canvasObject.AddComponent<ui::Canvas>().SetSortingOrder(order);
    return canvasObject.GetTransform();
}

// A container for popups shown in this scene, above its other canvases.
void PopupContainer(engine::Scene& scene, int order) {
    // The order passed in must be higher than that of the scene's main canvas, or popups would be
    // covered; the start scene uses 10 over 0.
    engine::Transform& canvas = ScreenCanvas(scene, "PopupCanvas", order);
    GameObject& container = kit::Element(scene, "Popups", canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    ui::RectTransform::Of(container).Stretch();
    container.AddComponent<ui::PopupCanvas>();
}

}  // namespace

void BuildStartBackdrop(engine::Scene& scene, engine::Transform& canvas) {
    // Parts are created from back to front: the sky first, then clouds, texts and bricks.
    GameObject& sky = scene.CreateObject("Background", &canvas);
    ui::RectTransform::Of(sky).Stretch();
    kit::AddImage(sky, "ingame/sky", ui::ImageType::Simple);

    struct Cloud {
        int kind;
        Vec2 at;
        float width;
    };
    const Cloud clouds[] = {{1, {-330.0f, 720.0f}, 300.0f},
                            {2, {300.0f, 560.0f}, 380.0f},
                            {3, {-260.0f, -430.0f}, 260.0f},
                            {1, {340.0f, -640.0f}, 320.0f}};
    // The bound is written out, so it has to change together with the array. Each height is 0.58
    // of the width: 300 gives 174.
    for (int i = 0; i < 4; ++i) {
        const Cloud& c = clouds[i];
        GameObject& cloud = kit::Element(scene, "Cloud", canvas, c.at, {c.width, c.width * 0.58f});
        kit::AddImage(cloud, "ingame/cloud_" + std::to_string(c.kind), ui::ImageType::Simple)
            .SetRaycastTarget(false);
        // Phases 0, 1.3, 2.6 and 3.9 keep the clouds from rising and falling together.
        cloud.AddComponent<Float>(i * 1.3f, 12.0f, 0.8f);
    }

    kit::AddText(scene, "Title", canvas, "Quillmere", 176.0f, Color::Hex(0x34456B), true,
                 {0.0f, 300.0f}, {1000.0f, 240.0f});
    kit::AddText(scene, "Tagline", canvas, "Drop. Merge. Build a little town.", 54.0f,
                 Color::Hex(0x5B6B8C), false, {0.0f, 150.0f}, {1000.0f, 90.0f});

    // A little stack of bricks, the game in one picture.
    struct Brick {
        int level;
        Vec2 at;
        float size;
    };
    const Brick bricks[] = {{1, {-285.0f, -150.0f}, 160.0f},
                            {2, {-95.0f, -130.0f}, 180.0f},
                            {3, {95.0f, -150.0f}, 160.0f},
                            {5, {285.0f, -120.0f}, 190.0f}};
    GameObject& row = kit::Element(scene, "Bricks", canvas, {0.0f, 0.0f}, {1000.0f, 400.0f});
    for (int i = 0; i < 4; ++i) {
        const Brick& b = bricks[i];
        // Level 5 gives the value 32 and the sprite name ending in "brick_classic_05_32". The 0
        // before the level is fixed text, so this naming fits levels of one digit.
        const int value = 1 << b.level;
        const std::string sprite = "bricks/brick_classic/brick_classic_0" +
                                   std::to_string(b.level) + "_" + std::to_string(value);
        GameObject& brick = kit::Element(scene, "Brick " + std::to_string(value),
                                         row.GetTransform(), b.at, {b.size, b.size});
        kit::AddImage(brick, sprite, ui::ImageType::Simple).SetRaycastTarget(false);
        brick.AddComponent<Float>(i * 0.9f, 14.0f, 2.2f);
    }
}

void BuildStartScene(engine::Scene& scene) {
    MainCamera(scene, Color::Hex(0xFFF1D6));
    engine::Transform& canvas = ScreenCanvas(scene, "Canvas", 0);
    BuildStartBackdrop(scene, canvas);
    ui::Text& status = kit::AddText(scene, "StatusText", canvas, "Loading...", 46.0f,
                                    Color::Hex(0x7A6A58), false, {0.0f, -700.0f}, {900.0f, 80.0f});
    kit::AddText(scene, "VersionText", canvas, std::string("v") + build::kVersion, 36.0f,
                 Color::Hex(0x9A8A78), false, {0.0f, -880.0f}, {900.0f, 60.0f});
    PopupContainer(scene, 10);

    GameObject& loaderObject = scene.CreateObject("StartSceneLoader");
    // The target scene is set before StartSceneLoader joins the same object.
    loaderObject.AddComponent<ui::SceneLoader>().SetScene(CDefine::MainSceneName);
    auto& loader = loaderObject.AddComponent<StartSceneLoader>();
    // These fields are filled after the component is added, so its constructor cannot use them.
    // The loader gets the canvas and the status line directly and needs no search by name.
    loader.screenRoot = engine::Ref<engine::Transform>(canvas);
    loader.statusLine = engine::Ref<GameObject>(status.GetGameObject());
}

void BuildTutorialScene(engine::Scene& scene) {
    MainCamera(scene, Color::Hex(0xFFF1D6));
    engine::Transform& canvas = ScreenCanvas(scene, "Canvas", 0);
    BuildStartBackdrop(scene, canvas);
    // Has to follow the backdrop, since it works on the texts under this canvas; a text added
    // after it would stay in English.
    LanguageManager::SetLanguagesToTexts(canvas);
    GameObject& bridge = scene.CreateObject("TutorialSceneManager");
    bridge.AddComponent<TutorialBridge>();
    bridge.AddComponent<ui::SceneLoader>().SetScene(CDefine::MainSceneName);
    bridge.AddComponent<CSceneManager>();
}

}  // namespace scenes
