#include "scenes/MainScene.h"

#include "app/MainUIManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/LobbyFlow.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

}  // namespace

void BuildMainScene(engine::Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(8.0f);
    camera.SetBackgroundColor(Color::Hex(0x7FC8E8));

    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<ui::Canvas>();
    engine::Transform& canvas = canvasObject.GetTransform();

    GameObject& managerObject = scene.CreateObject("MainUIManager");
    auto& manager = managerObject.AddComponent<MainUIManager>();

    ui::Button& play =
        kit::LabelButton(scene, "PlayButton", canvas, "Play", "ui/buttons/button_green",
                         {0.0f, -760.0f}, {560.0f, 180.0f});
    engine::Ref<MainUIManager> owner(manager);
    play.AddListener([owner] {
        if (owner) owner->Play2048Game();
    });
    AttachGameDataManager(scene);
}

}  // namespace scenes
