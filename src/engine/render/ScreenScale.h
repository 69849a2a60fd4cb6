#pragma once

#include "engine/util/Math.h"

namespace engine {

// The size the picture is shown at. The game is laid out on a 1080 x 1920 portrait reference;
// the output shows the largest area of that aspect centred in the window (the viewport), with
// bars outside. The render pass updates the output size every frame; the UI and the sprite
// library read the scales from here so art is rasterized at the size it is shown.
class ScreenScale {
  public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    // Half the visible world height of the default camera, in world units.
    static constexpr float kDefaultOrthographicSize = 5.0f;

    // Sets the output size in pixels (the render pass does it each frame; tests may too).
    static void SetOutputSize(int width, int height);
    static int OutputWidth();
    static int OutputHeight();

    // The letterboxed reference area of an output (pixels, top-left origin).
    static Rect ViewportFor(int width, int height);
    // The letterboxed reference area of the current output.
    static Rect Viewport();
    // Output pixels per reference canvas unit: min(width / 1080, height / 1920).
    static float CanvasScale();
    // Output pixels per world unit for a camera of the given orthographic size.
    static float WorldPixelsPerUnit(float orthographicSize = kDefaultOrthographicSize);
};

}  // namespace engine
