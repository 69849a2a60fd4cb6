/*
 * Pans and zooms an orthographic camera over a map. Start turns what SetMap stored into the map's
 * world size and centre, so SetMap has to come first. While the lobby is active, Update applies
 * input and then recomputes the limits, because a zoom changes them. LateUpdate clamps the
 * position against those limits after any pan.
 */
#include "app/Camera2D.h"

#include <algorithm>
#include <cmath>

#include "core/CDefine.h"
#include "core/StatisticsData.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

using engine::Input;
using engine::Vec2;
using engine::Vec3;

// The limits are the map's edges moved inwards by half the view. A 20 by 30 map centred on 0,0
// with h 5 and aspect 0.5 gives x from -7.5 to 7.5 and y from -10 to 10.
Camera2D::Bounds Camera2D::BoundsFor(Vec2 Offset, Vec2 Size, float h, float aspect) {
    const float halfWidth = h * aspect;
    return {Offset.x + halfWidth - Size.x / 2.0f, Offset.x + Size.x / 2.0f - halfWidth,
            Offset.y + Size.y / 2.0f - h, Offset.y + h - Size.y / 2.0f};
}

Vec2 Camera2D::ClampToBounds(Vec2 position, const Bounds& bounds, Vec2 Offset) {
    Vec2 out = position;
    // std::clamp is undefined when its low limit exceeds its high one, so crossed bounds must be
    // caught first.
    out.x =
        bounds.Left <= bounds.Right ? std::clamp(position.x, bounds.Left, bounds.Right) : Offset.x;
    out.y =
        bounds.Bottom <= bounds.Top ? std::clamp(position.y, bounds.Bottom, bounds.Top) : Offset.y;
    return out;
}

void Camera2D::SetMap(engine::Transform& area, Vec2 texturePixels, float pixelUnits) {
    Area = engine::Ref<engine::Transform>(area);
    TexturePixels = texturePixels;
    PixelUnits = pixelUnits;
}

engine::Camera* Camera2D::Cam() {
    return GetComponent<engine::Camera>();
}

void Camera2D::Start() {
    engine::Camera* camera = Cam();
    if (!camera || !Area) return;
    CurrentZoom = camera->OrthographicSize();
    const Vec3 scale = Area->LocalScale();
    // A picture 2048 pixels wide at 100 pixels per unit and scale 1.5 spans 30.72 units.
    // PixelUnits must not be zero.
    Size = {scale.x * TexturePixels.x / PixelUnits, scale.y * TexturePixels.y / PixelUnits};
    const Vec3 mapPosition = Area->WorldPosition();
    Offset = {mapPosition.x, mapPosition.y};
    ComputeBounds();
    if (StatisticsData::GetTutorialProgressCount() > 0) {
        const Vec2 centre = camera->Centre();
        Vec3 p = GetTransform().WorldPosition();
        // Moves by the gap between the two centres instead of assigning the map's centre, which
        // also holds if the view is not centred on the transform.
        GetTransform().SetWorldPosition(
            {p.x + Offset.x - centre.x, p.y + Offset.y - centre.y, p.z});
    }
}

void Camera2D::Update() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::Scene* active = scenes ? scenes->GetActiveScene() : nullptr;
    if (!active || active->Name() != CDefine::MainSceneName) {
        // Ends the drag, so returning to the lobby cannot resume it from an old touchStart.
        m_dragging = false;
        return;
    }
    HandleTouch();
    ComputeBounds();
}

void Camera2D::HandleTouch() {
    engine::Camera* camera = Cam();
    if (!camera) return;
    if (Input::GetMouseButtonDown(0)) {
        m_pressOnUi = Input::IsPointerOverUi();
        m_dragging = !m_pressOnUi;
        if (m_dragging) touchStart = camera->ScreenToWorldPoint(Input::MousePosition());
    }
    // A press that began on the UI blocks panning, pinching and the wheel until it is released.
    if (m_pressOnUi) {
        if (!Input::GetMouseButton(0)) m_pressOnUi = false;
        return;
    }
    if (Input::TouchCount() == 2) {
        b_zoomInOut = true;
        const engine::Touch a = Input::GetTouch(0);
        const engine::Touch b = Input::GetTouch(1);
        // Subtracting the deltas gives last frame's finger positions. Fingers going from 200 to
        // 230 pixels apart pass 30 x 0.1 = 3 to Zoom.
        const Vec2 pa = a.position - a.deltaPosition;
        const Vec2 pb = b.position - b.deltaPosition;
        const float previous = std::hypot(pa.x - pb.x, pa.y - pb.y);
        const float current = std::hypot(a.position.x - b.position.x, a.position.y - b.position.y);
        Zoom((current - previous) * f_zoomRatio);
    } else if (Input::GetMouseButton(0) && m_dragging && !b_zoomInOut) {
        const Vec3 now = camera->ScreenToWorldPoint(Input::MousePosition());
        const Vec3 p = GetTransform().WorldPosition();
        // The target puts the grabbed world point back under the pointer; at a frame time of 0.02
        // s the camera covers a fifth of the way.
        const Vec3 target{p.x + touchStart.x - now.x, p.y + touchStart.y - now.y, p.z};
        GetTransform().SetWorldPosition(engine::Lerp(p, target, engine::Time::DeltaTime() * 10.0f));
    }
    const float wheel = Input::MouseScrollDelta();
    if (wheel != 0.0f && !Input::IsPointerOverUi()) Zoom(wheel * f_wheelPixels * f_zoomRatio);
    if (Input::TouchCount() == 0 && !Input::GetMouseButton(0)) {
        // Cleared only when everything is lifted, so the finger left over from a pinch does not
        // start panning.
        b_zoomInOut = false;
        m_dragging = false;
    }
}

void Camera2D::Zoom(float v) {
    engine::Camera* camera = Cam();
    if (!camera) return;
    const float size = camera->OrthographicSize();
    // A positive v zooms in: size 8, v 3 and a 0.02 s frame give 7.7.
    const float next = engine::Lerp(size, size - v, engine::Time::DeltaTime() * 5.0f);
    camera->SetOrthographicSize(std::clamp(next, MinZoom, MaxZoom));
}

void Camera2D::ComputeBounds() {
    engine::Camera* camera = Cam();
    if (!camera) return;
    const engine::Rect view = camera->ViewRect();
    const float aspect = view.h > 0.0f ? view.w / view.h : 9.0f / 16.0f;
    const Bounds b = BoundsFor(Offset, Size, camera->OrthographicSize(), aspect);
    Left = b.Left;
    Right = b.Right;
    Top = b.Top;
    Bottom = b.Bottom;
}

void Camera2D::LateUpdate() {
    if (!Area) return;
    const Vec3 p = GetTransform().WorldPosition();
    const Vec2 clamped = ClampToBounds({p.x, p.y}, {Left, Right, Top, Bottom}, Offset);
    GetTransform().SetWorldPosition({clamped.x, clamped.y, p.z});
}
