/*
 * Records where an object has been and draws those places as a ribbon that ends at the object.
 * LateUpdate drops old points from the front of the queue and adds new ones at the back, so the
 * queue stays in time order. Draw reads the queue without changing it, adds the object's current
 * position as the head, and derives width, colour and texture position from each point's age.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::SetWidths(float start, float end) {
    m_startWidth = std::max(0.0f, start);
    m_endWidth = std::max(0.0f, end);
}

void TrailRenderer::OnEnable() {
    // A trail switched on again starts from where the object is now.
    m_points.clear();
}

void TrailRenderer::Expire(double now) {
    // The oldest point is in front, so the loop can stop at the first one still young enough. With
    // a lifetime of 0 every point goes.
    while (!m_points.empty() && now - m_points.front().time >= double(m_time)) {
        m_points.pop_front();
    }
}

void TrailRenderer::LateUpdate() {
    const double now = Time::TimeSinceStart();
    // Runs before the emitting test, so the tail still runs out after emission stops.
    Expire(now);
    if (!m_emitting) return;
    const Vec2 here = GetTransform().WorldPosition().XY();
    // An empty trail takes a point without any movement, so an emitting object at rest keeps an
    // anchor to start from.
    if (m_points.empty() || (here - m_points.back().position).Length() >= m_minDistance) {
        m_points.push_back({here, now});
    }
}

float TrailRenderer::Length() const {
    if (m_points.empty()) return 0.0f;
    float length = 0.0f;
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        length += (m_points[i].position - m_points[i - 1].position).Length();
    }
    // The last stretch, from the newest point to the object, is not stored and is added here.
    length += (GetTransform().WorldPosition().XY() - m_points.back().position).Length();
    return length;
}

bool TrailRenderer::WorldBounds(Rect& out) const {
    Vec2 head = GetTransform().WorldPosition().XY();
    float minX = head.x, maxX = head.x, minY = head.y, maxY = head.y;
    for (const Point& p : m_points) {
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
    }
    // The ribbon reaches half its width to each side of the centre line, so half the wider end
    // covers it everywhere.
    const float pad = std::max(m_startWidth, m_endWidth) * 0.5f;
    out = {minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad};
    return true;
}

void TrailRenderer::Draw(const RenderContext& context) {
    if (m_points.empty() || m_time <= 0.0f) return;
    const double now = Time::TimeSinceStart();
    // The ribbon's centre line: the stored points, then the object itself as the head.
    std::vector<Vec2> centre;
    std::vector<float> age;  // 0 at the head, 1 at the oldest possible point
    centre.reserve(m_points.size() + 1);
    for (const Point& p : m_points) {
        centre.push_back(p.position);
        // With a lifetime of 0.5 s, a point recorded 0.2 s ago has age 0.4.
        age.push_back(float(std::clamp((now - p.time) / double(m_time), 0.0, 1.0)));
    }
    const Vec2 head = GetTransform().WorldPosition().XY();
    // A head on top of the newest point would add a segment without length, so it is left out; an
    // object at rest with one point then draws nothing.
    if ((head - centre.back()).Length() > 1e-5f) {
        centre.push_back(head);
        age.push_back(0.0f);
    }
    if (centre.size() < 2) return;

    const TextureId texture = m_sprite ? m_sprite->Texture(context.device) : kNoTexture;
    Rect uvRect{0, 0, 1, 1};
    if (m_sprite && texture != kNoTexture) {
        const PixelRect size = context.device.TextureSize(texture);
        const Rect src = m_sprite->SourceRect();
        if (size.w > 0 && size.h > 0) {
            // Turns the sprite's pixel rectangle into texture fractions: x 256 and width 128 on a
            // 1024 page become 0.25 and 0.125.
            uvRect = {src.x / size.w, src.y / size.h, src.w / size.w, src.h / size.h};
        }
    }
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(centre.size() * 2);
    for (std::size_t i = 0; i < centre.size(); ++i) {
        // The side direction at a point is the normal of the segment(s) around it.
        const Vec2 before = centre[i > 0 ? i - 1 : i];
        // Inner points use both neighbours, which smooths the corners; the first and last point
        // stand in for their missing neighbour.
        const Vec2 after = centre[i + 1 < centre.size() ? i + 1 : i];
        Vec2 dir = after - before;
        const float len = dir.Length();
        // Where the path doubles back the neighbours can coincide, so a fixed direction avoids
        // dividing by zero.
        dir = len > 1e-6f ? dir / len : Vec2{1.0f, 0.0f};
        const Vec2 normal{-dir.y, dir.x};
        const float width = Lerp(m_startWidth, m_endWidth, age[i]) * 0.5f;
        Color color = m_gradient.Evaluate(age[i]);
        // The sprite's right edge lies at age 0 and its left edge at age 1.
        const float u = uvRect.x + uvRect.w * (1.0f - age[i]);
        vertices.push_back(
            {context.WorldToScreen(centre[i] + normal * width), {u, uvRect.y}, color});
        vertices.push_back(
            {context.WorldToScreen(centre[i] - normal * width), {u, uvRect.y + uvRect.h}, color});
        if (i > 0) {
            // Each point adds two vertices, so a and a + 1 belong to the previous point and a + 2
            // and a + 3 to this one; the two triangles share the edge from a + 1 to a + 2.
            const int a = int(2 * (i - 1));
            indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    context.device.DrawTriangles(texture, vertices, indices);
}

}  // namespace engine
