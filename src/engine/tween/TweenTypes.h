#pragma once

#include <concepts>
#include <functional>
#include <string>

#include "engine/util/Math.h"

namespace engine {

// How a tween with several loops repeats: from the start again, back and forth, or from where
// the previous loop ended (each loop adds the change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// Which clock steps a tween: game time (scaled, stops at time scale 0), unscaled frame time, or
// the fixed step of the physics pass.
enum class UpdateType { Normal, Unscaled, Fixed };

// The curve a path follows through its waypoints.
enum class PathType { CatmullRom, Linear };

// How a path reports where it faces: Full3D gives the 3D tangent; SideScroller2D flattens the
// tangent into the xy plane (z = 0) and gives its angle around z, as a 2D side view needs.
enum class PathMode { Full3D, SideScroller2D };

// The direction of travel along a path at one step.
struct PathFacing {
    Vec3 direction;             // unit tangent (zero when the path does not move)
    float angleDegrees = 0.0f;  // angle of the tangent around z, counter-clockwise from +x
};

// Options of a path tween.
struct PathOptions {
    PathType type = PathType::CatmullRom;
    PathMode mode = PathMode::Full3D;
    // Samples per segment between two waypoints; the speed along the path is made constant by
    // the arc length over these samples. At least 1.
    int resolution = 10;
    // Told the facing direction at every step after the position was set (may be empty).
    std::function<void(const PathFacing&)> onFacing;
};

// The values a tween can drive with To / FromTo.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> ||
    std::same_as<T, Vec3> || std::same_as<T, Color>;

// Reads the current value of a tweened property (called when the tween starts, never per step).
template <class T>
using TweenGetter = std::function<T()>;
// Writes a tweened property (called at every step the tween advances).
template <class T>
using TweenSetter = std::function<void(T)>;
// A tween or sequence callback.
using TweenCallback = std::function<void()>;
// Writes the text of a typed-text tween.
using TextSetter = std::function<void(const std::string&)>;

}  // namespace engine
