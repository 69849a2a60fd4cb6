#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/ScreenScale.h"
#include "engine/scene/Behaviour.h"
#include "engine/util/Math.h"

namespace engine {

// How a camera starts its picture.
enum class CameraClear {
    SolidColor,  // fills its viewport with the background colour
    Nothing,     // draws over what earlier cameras drew
};

// An orthographic 2D camera. It looks at its transform's world position; the orthographic size
// is half the visible world height. The visible area keeps the 9:16 reference aspect and sits
// centred in the output (letterboxing), so the same world area shows at every window size.
// Cameras draw in order of depth (then scene order); each draws the renderers whose object
// layer is in its culling mask.
class Camera : public Behaviour {
  public:
    // The camera the game means by "the camera": the first live one tagged "MainCamera" in the
    // loaded scenes, else the first live camera; null when there is none.
    static Camera* Main();
    // Every live camera, in draw order.
    static std::vector<Camera*> AllInDrawOrder();

    float OrthographicSize() const { return m_orthographicSize; }
    // Sets half the visible height in world units (values <= 0 are refused).
    void SetOrthographicSize(float size);
    Color BackgroundColor() const { return m_background; }
    void SetBackgroundColor(Color color) { m_background = color; }
    CameraClear ClearMode() const { return m_clear; }
    void SetClearMode(CameraClear mode) { m_clear = mode; }
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    // Bit i set: objects of layer i are drawn (all layers by default).
    std::uint32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_cullingMask = mask; }

    // The world point shown at the viewport's centre.
    Vec2 Centre() const;

    // ---- Conversions for an output of the given size in pixels (y down, origin top left) ----
    // Output pixels per world unit.
    float PixelsPerUnit(int outputWidth, int outputHeight) const;
    // The visible world rectangle (x, y its lower-left corner).
    Rect ViewRect(int outputWidth, int outputHeight) const;
    Vec2 WorldToScreenPoint(Vec3 world, int outputWidth, int outputHeight) const;
    // The world point under a screen point (z = 0); points on the bars map outside ViewRect.
    Vec3 ScreenToWorldPoint(Vec2 screen, int outputWidth, int outputHeight) const;

    // The same for the current output size (ScreenScale).
    float PixelsPerUnit() const;
    Rect ViewRect() const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;

  private:
    float m_orthographicSize = ScreenScale::kDefaultOrthographicSize;
    Color m_background = Color::Hex(0x1E2A3A);
    CameraClear m_clear = CameraClear::SolidColor;
    float m_depth = 0.0f;
    std::uint32_t m_cullingMask = 0xFFFFFFFFu;
};

}  // namespace engine
