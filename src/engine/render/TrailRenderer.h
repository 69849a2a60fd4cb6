#pragma once

#include <deque>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

// A fading ribbon behind a moving object. Each LateUpdate it remembers the object's world
// position (when it moved at least the minimum vertex distance) with the scaled time, and
// forgets positions older than Time(); it draws a strip of quads from the oldest point to the
// object, its width and colour running from the start values at the object to the end values
// at the tail. With emitting off no new points are added and the tail runs out.
class TrailRenderer : public Renderer {
  public:
    struct Point {
        Vec2 position;
        double time;  // scaled seconds when it was recorded
    };

    // Seconds a point lives.
    float Time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds > 0.0f ? seconds : 0.0f; }
    float StartWidth() const { return m_startWidth; }
    float EndWidth() const { return m_endWidth; }
    // Widths in world units at the object (start) and at the tail (end).
    void SetWidths(float start, float end);
    // Colour from the object (0) to the tail (1).
    const Gradient& ColorGradient() const { return m_gradient; }
    void SetColorGradient(Gradient gradient) { m_gradient = std::move(gradient); }
    bool Emitting() const { return m_emitting; }
    void SetEmitting(bool emitting) { m_emitting = emitting; }
    // The least movement that adds a point (world units).
    void SetMinVertexDistance(float distance) { m_minDistance = distance; }
    // A texture for the strip; null draws plain colour.
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }

    // Forgets every point (a pooled object jumping to a new place must not streak).
    void Clear() { m_points.clear(); }
    // The recorded points, oldest first (the object itself is the head, not stored).
    const std::deque<Point>& Points() const { return m_points; }
    // World length of the ribbon from the tail to the object.
    float Length() const;

    void OnEnable() override;
    void LateUpdate() override;
    bool WorldBounds(Rect& out) const override;
    void Draw(const RenderContext& context) override;

  private:
    void Expire(double now);

    float m_time = 0.5f;
    float m_startWidth = 0.2f;
    float m_endWidth = 0.0f;
    float m_minDistance = 0.05f;
    Gradient m_gradient{Color{1, 1, 1, 1}, Color{1, 1, 1, 0}};
    bool m_emitting = true;
    SpritePtr m_sprite;
    std::deque<Point> m_points;
};

}  // namespace engine
