#pragma once

#include <vector>

#include "engine/tween/TweenTypes.h"
#include "engine/util/Math.h"

namespace engine {

// A path through points, sampled once into a polyline so that it can be walked at constant
// speed: a distance along the path maps to a point by its arc length over the samples. A
// Catmull-Rom path passes through every point (the ends are continued by mirroring their
// neighbours); a Linear one joins them with straight lines. Points that repeat make a segment of
// length 0, which is skipped.
class CatmullRomPath {
  public:
    CatmullRomPath() = default;
    // Samples the path through `points` with `resolution` samples per segment (at least 1).
    CatmullRomPath(std::vector<Vec3> points, PathType type, int resolution);

    // Length of the sampled path.
    double Length() const { return m_cumulative.empty() ? 0.0 : m_cumulative.back(); }
    // The point at a distance along the path (clamped to [0, Length()]).
    Vec3 PointAtDistance(double distance) const;
    // The point at a fraction of the length (0: first point, 1: last point).
    Vec3 PointAt(double fraction) const { return PointAtDistance(fraction * Length()); }
    // The unit direction of travel at a fraction of the length (zero for a path without length).
    Vec3 DirectionAt(double fraction) const;
    // Distance along the path at which it passes point i of the constructor's list.
    double DistanceOfPoint(int i) const;
    // The sampled polyline (first and last point included).
    const std::vector<Vec3>& Samples() const { return m_samples; }

  private:
    // Index of the sample segment that holds a distance.
    std::size_t SegmentAt(double distance) const;

    std::vector<Vec3> m_samples;
    std::vector<double> m_cumulative;        // arc length at each sample
    std::vector<std::size_t> m_pointSample;  // sample index of each input point
};

}  // namespace engine
