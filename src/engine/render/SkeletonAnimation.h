#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// How a stand-in animation moves its picture.
enum class SkeletonMotion {
    Still,  // no movement
    Idle,   // a slow breathing bob
    Walk,   // steps: a bounce on each step and a sway from foot to foot
    Jump,   // one hop per cycle
};

// A named animation of the stand-in: its length of one cycle and its motion.
struct SkeletonAnimationData {
    float duration = 1.0f;
    SkeletonMotion motion = SkeletonMotion::Idle;
    float amplitude = 1.0f;  // scales the motion
};

// A stand-in for a skeletal character: named skins (each a sprite, with an optional back view
// used by animations whose name ends in "_back") and named animations that move the sprite
// procedurally (a bob and a sway), so a walking character visibly walks. Tracks play one
// animation each (track 0 is the body; higher tracks only report names and events); animations
// run on scaled time times TimeScale(). Mirroring is the transform's negative x scale.
// The built-in animations are "idle", "walk", "walk_back", "run", "jump", "happy" and "sad";
// AddAnimation defines more.
class SkeletonAnimation : public Renderer {
  public:
    SkeletonAnimation();

    // Defines a skin: its front sprite and, if not null, its back sprite.
    void AddSkin(const std::string& name, SpritePtr front, SpritePtr back = nullptr);
    // Defines a skin from library sprite names ("" for no back view).
    void AddSkin(const std::string& name, const std::string& front, const std::string& back = "");
    // Defines (or redefines) an animation.
    void AddAnimation(const std::string& name, SkeletonAnimationData data);
    bool HasSkin(const std::string& name) const { return m_skins.count(name) > 0; }
    bool HasAnimation(const std::string& name) const { return m_animations.count(name) > 0; }
    std::vector<std::string> SkinNames() const;

    // Switches the skin; an unknown name is logged and ignored.
    void SetSkin(const std::string& name);
    const std::string& Skin() const { return m_skin; }
    // Starts an animation on a track from its beginning; an unknown name is logged and the
    // track keeps what it played. Returns whether it started.
    bool SetAnimation(int track, const std::string& name, bool loop);
    // Queues an animation to start after the current one of the track completes (at once when
    // the track is empty), after `delay` more seconds.
    void QueueAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    // Empties a track.
    void ClearTrack(int track);
    // The animation a track is playing ("" when none).
    std::string AnimationName(int track = 0) const;
    // Seconds into a track's current animation.
    float TrackTime(int track = 0) const;
    // Speed of every track (1 normal, 0 frozen).
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    // Called when an animation finishes a cycle (loop) or ends (no loop), with track and name.
    void SetCompleteListener(std::function<void(int track, const std::string& name)> listener) {
        m_onComplete = std::move(listener);
    }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // The world height the sprite is drawn at (its width follows its aspect); 0: sprite size.
    void SetHeight(float worldUnits) { m_height = worldUnits; }

    // The current offset and tilt of the body, for tests and attachments (world units, degrees).
    Vec2 PoseOffset() const;
    float PoseTilt() const;

    void Update() override;
    bool WorldBounds(Rect& out) const override;
    void Draw(const RenderContext& context) override;

  private:
    struct SkinSprites {
        SpritePtr front;
        SpritePtr back;
    };
    struct Queued {
        std::string name;
        bool loop;
        float delay;
    };
    struct Track {
        std::string name;
        bool loop = false;
        float time = 0.0f;
        bool done = false;
        std::vector<Queued> queue;
    };
    Track& TrackAt(int track);
    const Sprite* CurrentSprite() const;
    Rect LocalRect() const;

    std::map<std::string, SkinSprites> m_skins;
    std::map<std::string, SkeletonAnimationData> m_animations;
    std::vector<Track> m_tracks;
    std::string m_skin;
    float m_timeScale = 1.0f;
    Color m_color;
    float m_height = 0.0f;
    std::function<void(int, const std::string&)> m_onComplete;
};

}  // namespace engine
