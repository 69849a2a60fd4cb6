#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/util/Math.h"

namespace engine {
class Camera;
}

// The lobby camera over the town map: one finger drags the map, two fingers (or the mouse wheel
// on the desktop) pinch the zoom between MinZoom and MaxZoom, and the camera's centre stays
// within bounds that keep the view on the map. Touches only count while the lobby is the active
// scene, and never when they start on a UI element.
class Camera2D : public engine::Behaviour {
  public:
    // The limits of the camera centre for a map and a view.
    struct Bounds {
        float Left, Right, Top, Bottom;
    };
    // Offset: the map's centre; Size: its size (world units); h: the orthographic size; aspect:
    // the view's width / height.
    static Bounds BoundsFor(engine::Vec2 Offset, engine::Vec2 Size, float h, float aspect);
    // The point clamped into the bounds; on an axis where the view is wider than the map (the
    // bounds cross) the view is centred on the map instead.
    static engine::Vec2 ClampToBounds(engine::Vec2 position, const Bounds& bounds,
                                      engine::Vec2 Offset);

    // The map: its transform (scaled as it is drawn), the size of its picture in pixels and the
    // picture's pixels per world unit. Set before the camera starts.
    void SetMap(engine::Transform& area, engine::Vec2 texturePixels, float pixelUnits);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Moves the orthographic size towards (size - v) by frame time x 5, within the limits.
    void Zoom(float v);
    // Recomputes Left, Right, Top and Bottom for the current size.
    void ComputeBounds();

    engine::Ref<engine::Transform> Area;
    engine::Vec2 TexturePixels;
    float PixelUnits = 100.0f;
    engine::Vec2 Size;
    engine::Vec2 Offset;
    float Left = 0.0f, Right = 0.0f, Top = 0.0f, Bottom = 0.0f;
    float CurrentZoom = 0.0f;
    float MinZoom = 5.0f;
    float MaxZoom = 12.0f;
    float f_zoomRatio = 0.1f;
    // The wheel's share of a pinch: one notch zooms like a pinch of this many pixels.
    float f_wheelPixels = 120.0f;
    engine::Vec3 touchStart;
    bool b_zoomInOut = false;

  private:
    void HandleTouch();
    engine::Camera* Cam();
    // The press being followed began over the UI: it never pans.
    bool m_pressOnUi = false;
    bool m_dragging = false;
};
