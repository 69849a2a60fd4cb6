// The loading screen between the lobby and the puzzle: an opaque card over everything, a tip
// with its picture, and three bouncing dots.
#include <cmath>
#include <string>

#include "app/SceneLoadingManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneLoader.h"
#include "engine/ui/Text.h"
#include "scenes/StartScreens.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

// Above the lobby, the puzzle and their popups.
constexpr int kLoadingCanvasOrder = 100;

// The pictures of the twelve tips, by row: six about the puzzle, six about the town.
const char* const kTipPictures[] = {
    "bricks/brick_classic/brick_classic_03_8",  // merges
    "effects/merge_star",                       // combos
    "ingame/launcher",                          // the line
    "ui/icons/icon_hammer",                     // items
    "ingame/gift_bubble",                       // the gift bubble
    "ui/icons/icon_eye",                        // the preview
    "ui/icons/icon_home",                       // building the town
    "ui/icons/icon_gold",                       // building gold
    "ui/skins/boards/board_beach_ui",           // skins
    "ui/icons/icon_star",                       // daily missions
    "ingame/gift_2",                            // the daily bonus
    "ui/icons/icon_ruby",                       // achievements
};

// Three dots hopping one after another while the screen waits.
class HoppingDot final : public engine::Behaviour {
  public:
    explicit HoppingDot(float phase) : m_phase(phase) {}
    void Start() override { m_base = ui::RectTransform::Of(GetGameObject()).AnchoredPosition(); }
    void Update() override {
        const auto t = static_cast<float>(engine::Time::UnscaledTimeSinceStart());
        const float hop = std::fmax(0.0f, std::sin(6.0f * t - m_phase));
        ui::RectTransform::Of(GetGameObject())
            .SetAnchoredPosition({m_base.x, m_base.y + 26.0f * hop});
    }

  private:
    float m_phase;
    engine::Vec2 m_base;
};

}  // namespace

void BuildGuideLoadingScene(engine::Scene& scene) {
    GameObject& canvasObject = scene.CreateObject("LoadingCanvas");
    canvasObject.AddComponent<ui::Canvas>().SetSortingOrder(kLoadingCanvasOrder);
    engine::Transform& canvas = canvasObject.GetTransform();
    // The backdrop takes every touch, so nothing underneath reacts while the screen is up.
    BuildStartBackdrop(scene, canvas);
    if (GameObject* title = canvasObject.FindChild("Title")) {
        ui::RectTransform::Of(*title).SetAnchoredPosition({0.0f, 640.0f});
    }
    if (GameObject* tagline = canvasObject.FindChild("Tagline")) tagline->SetActive(false);
    if (GameObject* bricks = canvasObject.FindChild("Bricks")) bricks->SetActive(false);

    GameObject& card = kit::Element(scene, "TipCard", canvas, {0.0f, -60.0f}, {920.0f, 1000.0f});
    kit::AddImage(card, "ui/panel", ui::ImageType::Sliced);
    engine::Transform& c = card.GetTransform();
    GameObject& badge = kit::Element(scene, "TipBadge", c, {0.0f, 260.0f}, {360.0f, 360.0f});
    kit::AddImage(badge, "ui/start/tip_badge", ui::ImageType::Simple).SetRaycastTarget(false);
    GameObject& picture =
        kit::Element(scene, "TipImage", badge.GetTransform(), {0.0f, 0.0f}, {220.0f, 220.0f});
    ui::Image& pictureImage = kit::AddImage(picture, "ui/icons/icon_star", ui::ImageType::Simple);
    pictureImage.SetPreserveAspect(true);
    pictureImage.SetRaycastTarget(false);
    ui::Text& title = kit::AddText(scene, "TipTitle", c, "", 72.0f, Color::Hex(0x34456B), true,
                                   {0.0f, -20.0f}, {820.0f, 110.0f});
    ui::Text& description =
        kit::AddText(scene, "TipDescription", c, "", 46.0f, Color::Hex(0x5B6B8C), false,
                     {0.0f, -230.0f}, {780.0f, 280.0f});
    description.SetWrap(true);

    kit::AddText(scene, "LoadingText", canvas, "Loading...", 46.0f, Color::Hex(0x7A6A58), false,
                 {0.0f, -720.0f}, {900.0f, 80.0f});
    for (int i = 0; i < 3; ++i) {
        GameObject& dot =
            kit::Element(scene, "Dot", canvas, {(i - 1) * 60.0f, -800.0f}, {36.0f, 36.0f});
        ui::Image& dotImage = kit::AddImage(dot, "ui/icons/icon_star", ui::ImageType::Simple);
        dotImage.SetRaycastTarget(false);
        dotImage.SetColor(Color::Hex(0xF3B53F));
        dot.AddComponent<HoppingDot>(i * 0.7f);
    }

    // On the canvas, so its translation pass covers the whole screen.
    canvasObject.AddComponent<ui::SceneLoader>();
    auto& manager = canvasObject.AddComponent<SceneLoadingManager>();
    manager.titleText = title;
    manager.descriptionText = description;
    manager.itemImage = pictureImage;
    for (const char* name : kTipPictures)
        manager.itemImages.push_back(engine::SpriteLibrary::Get(name));
}

}  // namespace scenes
