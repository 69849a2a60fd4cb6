// The world half of the puzzle scene: camera, sky, the board and what surrounds it.
//
// Point queries answer the collider with the smallest world z first, and the layout leans on
// that: the gift bubble (z -1) and the bricks' own colliders (z -0.5, on only while an item
// looks for a target) sit in front of the column pads (z 0), while the bricks' game-over bars
// (z +0.5) and the game-over area (z +1) sit behind them, so a finger on a column always finds
// its pad even where a bar runs across it.
#include <array>
#include <string>

#include "board/GameOverChecker.h"
#include "board/TouchPadManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "scenes/InGameLayout.h"
#include "scenes/InGameSceneParts.h"
#include "scenes/SceneDecor.h"

namespace scenes::ingame {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec3;
namespace L = scenes::layout;

constexpr float kPadZ = 0.0f;
constexpr float kFrontZ = -0.5f;  // anchors, launcher positions: where bricks stand
constexpr float kAreaZ = 1.0f;

SpriteRenderer& AddSprite(GameObject& o, const std::string& sprite, const std::string& layer,
                          int order, Color color = Color{1, 1, 1, 1}) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    r.SetColor(color);
    return r;
}

GameObject& SpriteObject(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                         Vec3 local, const std::string& sprite, const std::string& layer, int order,
                         Color color = Color{1, 1, 1, 1}) {
    GameObject& o = scene.CreateObject(name, parent);
    o.GetTransform().SetLocalPosition(local);
    AddSprite(o, sprite, layer, order, color);
    return o;
}

}  // namespace

void BuildBackdrop(engine::Scene& scene, Parts& parts) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5.0f);
    camera.SetBackgroundColor(Color::Hex(0x8FD3F4));
    parts.camera = &camera;

    // The sky picture is small and smooth; stretched it covers the whole view and a little more,
    // so a camera shake never shows an edge.
    GameObject& sky =
        SpriteObject(scene, "Sky", nullptr, {0.0f, 0.0f, 5.0f}, "ingame/sky", "Background", -100);
    sky.GetTransform().SetLocalScale({10.8f, 10.8f, 1.0f});

    struct CloudPlace {
        int kind;
        float x, y, scale, speed, alpha;
    };
    const CloudPlace clouds[] = {{1, -1.6f, 4.35f, 0.9f, 0.07f, 0.95f},
                                 {2, 2.1f, 4.05f, 0.7f, 0.05f, 0.85f},
                                 {3, 0.4f, 4.72f, 0.65f, 0.09f, 0.8f},
                                 {2, -2.9f, 1.2f, 0.55f, 0.04f, 0.55f},
                                 {1, 3.0f, -1.4f, 0.5f, 0.06f, 0.5f}};
    GameObject& cloudRoot = scene.CreateObject("Clouds");
    int i = 0;
    for (const CloudPlace& c : clouds) {
        GameObject& cloud =
            SpriteObject(scene, "Cloud " + std::to_string(i), &cloudRoot.GetTransform(),
                         {c.x, c.y, 4.0f}, "ingame/cloud_" + std::to_string(c.kind), "Background",
                         -90 + i, Color{1, 1, 1, c.alpha});
        cloud.GetTransform().SetLocalScale({c.scale, c.scale, 1.0f});
        cloud.AddComponent<CloudDrift>(c.speed, -4.4f, 4.4f);
        ++i;
    }
}

void BuildBoard(engine::Scene& scene, Parts& parts) {
    // The board: its first 35 children are the cell anchors, in index order; bricks that come to
    // rest become children after them.
    GameObject& board = scene.CreateObject("BrickPosition");
    board.GetTransform().SetLocalPosition({0.0f, L::kBoardY, 0.0f});
    for (int index = 0; index < L::kColumns * L::kRows; ++index) {
        GameObject& anchor =
            scene.CreateObject("Anchor " + std::to_string(index), &board.GetTransform());
        const engine::Vec2 p = L::AnchorLocal(index);
        anchor.GetTransform().SetLocalPosition({p.x, p.y, kFrontZ});
    }
    parts.board = &board.GetTransform();

    // The lanes light the column a finger holds; they lie under the bricks.
    const float laneHeight = L::kBoardTop - L::kBoardBottom;
    std::array<SpriteRenderer*, 5> lanes{};
    GameObject& laneRoot = scene.CreateObject("Lanes");
    for (int c = 0; c < L::kColumns; ++c) {
        GameObject& lane =
            SpriteObject(scene, "Lane " + std::to_string(c), &laneRoot.GetTransform(),
                         {L::ColumnX(c), (L::kBoardTop + L::kBoardBottom) * 0.5f, 2.0f},
                         "ingame/pad_lane", "Background", 10, Color{1, 1, 1, 0});
        lane.GetTransform().SetLocalScale({0.98f, laneHeight, 1.0f});
        lanes[static_cast<size_t>(c)] = lane.GetComponent<SpriteRenderer>();
    }

    // The pads: one tall collider per column, from under the launcher to the board's top, so the
    // player can aim by touching anywhere on a column. Their children are the running arrows.
    GameObject& padRoot = scene.CreateObject("TouchPannel");
    const float padHeight = L::kPadTop - L::kPadBottom;
    const float padY = (L::kPadTop + L::kPadBottom) * 0.5f;
    for (int c = 0; c < L::kColumns; ++c) {
        GameObject& pad = scene.CreateObject(std::to_string(c), &padRoot.GetTransform());
        pad.SetTag("TouchPad");
        pad.GetTransform().SetLocalPosition({L::ColumnX(c), padY, kPadZ});
        auto& collider = pad.AddComponent<engine::BoxCollider2D>();
        collider.SetSize({L::kPitch, padHeight});
        for (int a = 0; a < L::kArrowCount; ++a) {
            const float y = L::kArrowFirstY + static_cast<float>(a) * L::kArrowStep - padY;
            GameObject& arrow = SpriteObject(
                scene, "Arrow " + std::to_string(a), &pad.GetTransform(), {0.0f, y, 0.0f},
                "ingame/pad_arrow", "Background", 20, Color{1, 1, 1, 0});
            arrow.GetTransform().SetLocalScale({0.7f, 0.7f, 1.0f});
        }
        pad.AddComponent<TouchPadManager>();
        pad.AddComponent<PadArrowRunner>(lanes[static_cast<size_t>(c)]);
        parts.pads[static_cast<size_t>(c)] = &pad.GetTransform();
    }

    // The launcher: five positions under the columns; new bricks wait at the middle one.
    GameObject& shoot = scene.CreateObject("ShootPosition");
    for (int c = 0; c < L::kColumns; ++c) {
        GameObject& at = scene.CreateObject("Launch " + std::to_string(c), &shoot.GetTransform());
        at.GetTransform().SetLocalPosition({L::ColumnX(c), L::kLauncherY, kFrontZ});
    }
    parts.shootPosition = &shoot.GetTransform();
    SpriteObject(scene, "Launcher", nullptr, {0.0f, L::kLauncherY - 0.47f, 3.0f}, "ingame/launcher",
                 "Background", 30);

    // The game-over area between the board and the launcher: a trigger the bricks' bars touch.
    GameObject& area = scene.CreateObject("GameOverArea");
    const float areaY = (L::kGameOverTop + L::kGameOverBottom) * 0.5f;
    area.GetTransform().SetLocalPosition({0.0f, areaY, kAreaZ});
    auto& areaCollider = area.AddComponent<engine::BoxCollider2D>();
    areaCollider.SetTrigger(true);
    areaCollider.SetSize({L::kBoardRight - L::kBoardLeft, L::kGameOverTop - L::kGameOverBottom});
    area.AddComponent<engine::Rigidbody2D>();
    area.AddComponent<GameOverChecker>();
    SpriteObject(scene, "DangerLine", &area.GetTransform(), {0.0f, L::kGameOverTop - areaY, 0.0f},
                 "ingame/gameover_line", "Background", 40, Color{1, 1, 1, 0.85f});
    parts.gameOverArea = &area;

    // The gift bubble waits at the first point of its path, off the right edge.
    GameObject& bubble = scene.CreateObject("GiftBubble");
    bubble.SetTag("GiftBubble");
    bubble.GetTransform().SetLocalPosition({L::kBubbleStart.x, L::kBubbleStart.y, -1.0f});
    bubble.AddComponent<engine::Rigidbody2D>();
    auto& bubbleCollider = bubble.AddComponent<engine::BoxCollider2D>();
    bubbleCollider.SetTrigger(true);
    bubbleCollider.SetSize({0.9f, 0.9f});
    // The picture bobs on a child, so whatever moves the bubble along its path moves the root.
    GameObject& visual = scene.CreateObject("Visual", &bubble.GetTransform());
    visual.AddComponent<Bob>(0.06f, 2.4f);
    GameObject& gift = SpriteObject(scene, "Gift", &visual.GetTransform(), {0.0f, -0.02f, 0.0f},
                                    "ingame/gift_0", "Effect", 50);
    gift.GetTransform().SetLocalScale({0.7f, 0.7f, 1.0f});
    SpriteObject(scene, "Bubble", &visual.GetTransform(), {0.0f, 0.0f, 0.0f}, "ingame/gift_bubble",
                 "Effect", 51);
    parts.bubble = &bubble;

    // The pool of bricks and effects is made under this object when the controller wakes.
    GameObject& poolParent = scene.CreateObject("ObjPoolParent");
    parts.poolParent = &poolParent.GetTransform();
}

}  // namespace scenes::ingame
