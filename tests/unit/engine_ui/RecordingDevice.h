/*
 * Stands in for the render device in tests: draws, fills, triangle meshes and clip pushes are
 * appended to public vectors in call order, while clears, presents and pixel uploads leave no
 * trace. Textures exist only as sizes kept under the id handed out at creation, so calling code
 * can still ask for dimensions. The lists grow until a test clears them, so a second pass is added
 * behind the first.
 */
#pragma once

#include <map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine::ui::test {

// A device that draws nothing and remembers every call, so a test can check what the UI drew.
class RecordingDevice : public RenderDevice {
  public:
    struct Draw {
        TextureId texture;
        Rect source;
        Rect destination;  // bounds of the quad for DrawQuad
        Color color;
        bool quad = false;
    };

    int Width() const override { return 540; }
    int Height() const override { return 960; }
    TextureId CreateTexture(int width, int height, const std::uint8_t*) override {
        // The counter goes up before use, so ids start at 1 and a destroyed texture's id is not
        // handed out again.
        m_sizes[++m_next] = {0, 0, width, height};
        return m_next;
    }
    void UpdateTexture(TextureId, const PixelRect&, const std::uint8_t*, int) override {}
    void DestroyTexture(TextureId t) override { m_sizes.erase(t); }
    PixelRect TextureSize(TextureId t) const override {
        auto it = m_sizes.find(t);
        // An id that was not created here, or was destroyed, gives a default rect instead of
        // failing.
        return it == m_sizes.end() ? PixelRect{} : it->second;
    }
    void Clear(Color) override {}
    void DrawTexture(TextureId texture, const Rect& source, const Rect& destination, Color tint,
                     float, bool, bool) override {
        draws.push_back({texture, source, destination, tint, false});
    }
    void DrawQuad(TextureId texture, const Rect& source, const Quad& q, Color tint) override {
        // Start from the first corner and widen over the rest: corners (10, 5), (30, 5), (30, 25),
        // (10, 25) are stored as {10, 5, 20, 20}. A turned quad keeps only its bounds.
        float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
        for (const Vec2& c : q.corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        draws.push_back({texture, source, {x0, y0, x1 - x0, y1 - y0}, tint, true});
    }
    void DrawTriangles(TextureId texture, const std::vector<Vertex>& v,
                       const std::vector<int>& indices) override {
        triangles.push_back({texture, v, indices});
    }
    void FillRect(const Rect& area, Color color) override { fills.push_back({area, color}); }
    void PushClip(const PixelRect& area) override { clips.push_back(area); }
    void PopClip() override { ++pops; }
    // Pushed clips do not narrow this, and draws outside them are still recorded.
    PixelRect CurrentClip() const override { return {0, 0, 540, 960}; }
    void Present() override {}
    engine::Image ReadPixels() override { return {}; }
    bool SavePng(const engine::Image&, const std::string&) override { return false; }

    struct Fill {
        Rect area;
        Color color;
    };
    struct Triangles {
        TextureId texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Draw> draws;
    std::vector<Fill> fills;
    std::vector<Triangles> triangles;
    std::vector<PixelRect> clips;
    // Compare with clips.size() to check that pushes and pops balance.
    int pops = 0;

  private:
    std::map<TextureId, PixelRect> m_sizes;
    TextureId m_next = 0;
};

}  // namespace engine::ui::test
