#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

double Distance(Vec3 a, Vec3 b) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double dz = static_cast<double>(b.z) - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Uniform Catmull-Rom between p1 and p2 with neighbours p0 and p3.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2.0f * b + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                       (-a + 3.0f * b - 3.0f * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y),
            axis(p0.z, p1.z, p2.z, p3.z)};
}

// Points closer than this are one point: a repeated waypoint must not make the curve loop.
constexpr double kSamePoint = 1e-6;

}  // namespace

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, PathType type, int resolution) {
    if (points.empty()) return;
    resolution = std::max(1, resolution);

    // Repeated neighbours collapse into one control point; each input point remembers which.
    std::vector<Vec3> unique;
    std::vector<std::size_t> uniqueOf(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (unique.empty() || Distance(unique.back(), points[i]) > kSamePoint) {
            unique.push_back(points[i]);
        }
        uniqueOf[i] = unique.size() - 1;
    }

    const std::size_t n = unique.size();
    const int perSegment = type == PathType::CatmullRom ? resolution : 1;
    m_samples.reserve((n - 1) * perSegment + 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec3 p1 = unique[i];
        const Vec3 p2 = unique[i + 1];
        // The ends continue straight on by mirroring their one neighbour.
        const Vec3 p0 = i > 0 ? unique[i - 1] : p1 * 2.0f - p2;
        const Vec3 p3 = i + 2 < n ? unique[i + 2] : p2 * 2.0f - p1;
        for (int j = 0; j < perSegment; ++j) {
            if (j == 0) {
                m_samples.push_back(p1);  // exactly on the waypoint
            } else {
                m_samples.push_back(CatmullRom(
                    p0, p1, p2, p3, static_cast<float>(j) / static_cast<float>(perSegment)));
            }
        }
    }
    m_samples.push_back(unique.back());

    m_cumulative.resize(m_samples.size());
    m_cumulative[0] = 0.0;
    for (std::size_t i = 1; i < m_samples.size(); ++i) {
        m_cumulative[i] = m_cumulative[i - 1] + Distance(m_samples[i - 1], m_samples[i]);
    }
    m_pointSample.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        m_pointSample[i] = uniqueOf[i] * perSegment;
}

std::size_t CatmullRomPath::SegmentAt(double distance) const {
    // The last sample whose cumulative length is <= distance, kept below the final sample.
    auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), distance);
    std::size_t i =
        it == m_cumulative.begin() ? 0 : static_cast<std::size_t>(it - m_cumulative.begin()) - 1;
    return std::min(i, m_samples.size() - 2);
}

Vec3 CatmullRomPath::PointAtDistance(double distance) const {
    if (m_samples.empty()) return {};
    if (m_samples.size() == 1) return m_samples[0];
    distance = std::clamp(distance, 0.0, Length());
    const std::size_t i = SegmentAt(distance);
    const double span = m_cumulative[i + 1] - m_cumulative[i];
    if (span <= 0.0) return m_samples[i + 1];
    const double f = (distance - m_cumulative[i]) / span;
    return Lerp(m_samples[i], m_samples[i + 1], static_cast<float>(f));
}

Vec3 CatmullRomPath::DirectionAt(double fraction) const {
    if (m_samples.size() < 2 || Length() <= 0.0) return {};
    const double distance = std::clamp(fraction, 0.0, 1.0) * Length();
    std::size_t i = SegmentAt(distance);
    // A zero-length piece has no direction: look for the nearest one that has, forwards first.
    std::size_t j = i;
    while (j + 1 < m_samples.size() && m_cumulative[j + 1] - m_cumulative[j] <= 0.0)
        ++j;
    if (j + 1 >= m_samples.size()) {
        j = i;
        while (j > 0 && m_cumulative[j + 1] - m_cumulative[j] <= 0.0)
            --j;
    }
    const double length = m_cumulative[j + 1] - m_cumulative[j];
    if (length <= 0.0) return {};
    const Vec3 d = m_samples[j + 1] - m_samples[j];
    return d * static_cast<float>(1.0 / length);
}

double CatmullRomPath::DistanceOfPoint(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= m_pointSample.size()) return 0.0;
    return m_cumulative[m_pointSample[static_cast<std::size_t>(i)]];
}

}  // namespace engine
