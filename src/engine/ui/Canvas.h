#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

// How a canvas is placed on the screen.
enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // the reference box fills the letterboxed viewport, above everything
    ScreenSpaceCamera,   // the reference box fills a camera's view; its elements sit in the world
    WorldSpace,          // an ordinary object of the world, seen through a camera
};

// The root of a UI tree. A screen canvas lays its 1080 x 1920 reference box over the letterboxed
// viewport (scale to fit); its RectTransform is sized to the reference and, for a camera canvas,
// its Transform is moved and scaled every frame so the box fills the camera's view, which makes
// the world positions of its elements real world points. A world canvas keeps whatever Transform
// and size it is given.
//
// A camera or world canvas is a world renderer: it draws in the world pass, sorted with sprites
// by its sorting layer and order (so a sprite on a higher layer can sit above the HUD). Overlay
// canvases draw after the world, by sorting order then creation. The UI ray cast answers in the
// reverse of this draw order.
class Canvas final : public Renderer {
  public:
    Canvas();
    ~Canvas() override;

    CanvasRenderMode RenderMode() const { return m_mode; }
    void SetRenderMode(CanvasRenderMode mode);
    // The camera of a camera or world canvas; Camera::Main() when unset or destroyed.
    Camera* GetCamera() const;
    void SetCamera(Camera* camera);
    // The size of a screen canvas in canvas units (default 1080 x 1920).
    Vec2 ReferenceResolution() const { return m_reference; }
    void SetReferenceResolution(Vec2 size);

    // A world point (of this canvas's space) in screen pixels, origin top left, y down.
    Vec2 WorldToScreen(Vec2 world) const;
    // The inverse: the world point under a screen pixel.
    Vec2 ScreenToWorld(Vec2 screen) const;
    // Screen pixels per canvas unit (per world unit for a world canvas, times its scale): the size
    // texts and images are rasterized at.
    float PixelsPerUnit() const;

    // Fits a screen canvas to the current output (root transform and box); the UI system calls it
    // every frame before layout, input and drawing.
    void Fit();
    // The canvas's RectTransform (added on creation).
    RectTransform& Rect() const { return *m_rect; }

    // The live root canvases (no canvas above them) in draw order, bottom first.
    static std::vector<Canvas*> InDrawOrder();
    // True when this canvas has no canvas above it (nested canvases draw with their root).
    bool IsRootCanvas() const;

    void Awake() override;
    // Renderer: a camera canvas draws for its own camera, a world canvas for every camera.
    bool WorldBounds(engine::Rect& out) const override;
    void Draw(const RenderContext& context) override;

  private:
    CanvasRenderMode m_mode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_camera;
    Vec2 m_reference{1080.0f, 1920.0f};
    RectTransform* m_rect = nullptr;
};

}  // namespace engine::ui
