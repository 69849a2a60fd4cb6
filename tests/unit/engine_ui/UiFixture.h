#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenScale.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A fresh engine with one scene holding an overlay canvas on a 540 x 960 output, where one
// canvas unit is half a pixel: canvas (x, y) lies at screen (x / 2, (1920 - y) / 2).
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        ScreenScale::SetOutputSize(540, 960);
        PopupManager::ClearRegistrations();
        scene = &engine.Scenes().CreateScene("UiTest");
        GameObject& root = scene->CreateObject("Canvas");
        canvas = &root.AddComponent<Canvas>();
        canvas->Fit();
    }
    ~UiFixture() override { PopupManager::ClearRegistrations(); }

    // A UI object under parent (the canvas by default), centred at a canvas point with a size.
    GameObject& Make(const std::string& name, Vec2 centre, Vec2 size,
                     GameObject* parent = nullptr) {
        GameObject& o =
            scene->CreateObject(name, &(parent ? *parent : canvas->GetGameObject()).GetTransform());
        RectTransform& r = RectTransform::Of(o);
        // Anchored at the lower-left corner of the canvas so positions read as canvas points.
        if (!parent) {
            r.Place({0, 0}, {0, 0}, centre, size);
        } else {
            r.Place({0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
        }
        return o;
    }
    // An object with an image that catches the pointer.
    Image& MakeImage(const std::string& name, Vec2 centre, Vec2 size,
                     GameObject* parent = nullptr) {
        return Make(name, centre, size, parent).AddComponent<Image>();
    }

    // The screen pixel of a canvas point.
    static Vec2 Screen(Vec2 canvasPoint) {
        return {canvasPoint.x * 0.5f, (1920.0f - canvasPoint.y) * 0.5f};
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kFrame);
    }
    void Seconds(float s) { engine.Advance(s, kFrame); }
    // A tap as the player does it: press one frame, release the next.
    void Tap(Vec2 canvasPoint) {
        engine.GetInput().InjectPointerDown(Screen(canvasPoint));
        engine.Step(kFrame);
        engine.GetInput().InjectPointerUp(Screen(canvasPoint));
        engine.Step(kFrame);
    }
    // Press at one point, move through the points (one frame each), release at the last.
    void Drag(std::initializer_list<Vec2> canvasPoints) {
        auto it = canvasPoints.begin();
        engine.GetInput().InjectPointerDown(Screen(*it));
        engine.Step(kFrame);
        Vec2 last = *it;
        for (++it; it != canvasPoints.end(); ++it) {
            engine.GetInput().InjectPointerMove(Screen(*it));
            engine.Step(kFrame);
            last = *it;
        }
        engine.GetInput().InjectPointerUp(Screen(last));
        engine.Step(kFrame);
    }

    Engine engine;
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::ui::test
