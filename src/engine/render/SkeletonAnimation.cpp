/*
 * Animates a single sprite by moving it as a whole. SetAnimation and QueueAnimation fill the
 * tracks, Update advances their clocks and starts queued entries, and the pose methods turn the
 * clock of track 0 into an offset and a tilt whenever they are asked. Draw applies that pose to
 * the sprite's corners only, so the object's transform stays as it was. The pose, the culling
 * bounds and the drawing all take their size from LocalRect, which follows the current skin and
 * height.
 */
#include "engine/render/SkeletonAnimation.h"

#include <cmath>

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

SkeletonAnimation::SkeletonAnimation() {
    // Each entry is cycle seconds, motion and amplitude, so variants share a formula: "run" is
    // Walk with a 0.45 second cycle and 1.6 times the bounce and sway.
    m_animations["idle"] = {2.0f, SkeletonMotion::Idle, 1.0f};
    m_animations["walk"] = {0.8f, SkeletonMotion::Walk, 1.0f};
    m_animations["walk_back"] = {0.8f, SkeletonMotion::Walk, 1.0f};
    m_animations["run"] = {0.45f, SkeletonMotion::Walk, 1.6f};
    m_animations["jump"] = {0.6f, SkeletonMotion::Jump, 1.0f};
    m_animations["happy"] = {0.5f, SkeletonMotion::Jump, 0.6f};
    m_animations["sad"] = {3.0f, SkeletonMotion::Idle, 0.5f};
}

void SkeletonAnimation::AddSkin(const std::string& name, SpritePtr front, SpritePtr back) {
    m_skins[name] = {std::move(front), std::move(back)};
    // The first skin defined becomes the current one, so a skeleton has a picture without a
    // SetSkin call.
    if (m_skin.empty()) m_skin = name;
}

void SkeletonAnimation::AddSkin(const std::string& name, const std::string& front,
                                const std::string& back) {
    AddSkin(name, SpriteLibrary::Get(front), back.empty() ? nullptr : SpriteLibrary::Get(back));
}

void SkeletonAnimation::AddAnimation(const std::string& name, SkeletonAnimationData data) {
    // Update and the pose methods divide by the duration, so zero, negative and NaN values become
    // one second.
    if (!(data.duration > 0.0f)) data.duration = 1.0f;
    m_animations[name] = data;
}

std::vector<std::string> SkeletonAnimation::SkinNames() const {
    std::vector<std::string> names;
    for (const auto& [name, skin] : m_skins)
        names.push_back(name);
    return names;
}

void SkeletonAnimation::SetSkin(const std::string& name) {
    if (!m_skins.count(name)) {
        log::Warn("skeleton on \"{}\" has no skin \"{}\"", GetGameObject().GetName(), name);
        return;
    }
    m_skin = name;
}

// Grows the list up to the asked track; a negative number means track 0. Growing may move the
// tracks in memory, so a Track reference must not be used after a call that can reach this one.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
    if (track < 0) track = 0;
    if (std::size_t(track) >= m_tracks.size()) m_tracks.resize(std::size_t(track) + 1);
    return m_tracks[std::size_t(track)];
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (!m_animations.count(name)) {
        log::Warn("skeleton on \"{}\" has no animation \"{}\"", GetGameObject().GetName(), name);
        return false;
    }
    Track& t = TrackAt(track);
    t.name = name;
    t.loop = loop;
    t.time = 0.0f;
    t.done = false;
    // Starting an animation drops whatever was queued on the track, so a caller that wants to keep
    // the queue has to save it first, as Update does.
    t.queue.clear();
    return true;
}

void SkeletonAnimation::QueueAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!m_animations.count(name)) {
        log::Warn("skeleton on \"{}\" has no animation \"{}\"", GetGameObject().GetName(), name);
        return;
    }
    Track& t = TrackAt(track);
    if (t.name.empty() && delay <= 0.0f) {
        SetAnimation(track, name, loop);
        return;
    }
    // The delay counts from the completion of the current animation, not from this call, and a
    // negative one counts as 0.
    t.queue.push_back({name, loop, std::max(0.0f, delay)});
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track >= 0 && std::size_t(track) < m_tracks.size()) m_tracks[std::size_t(track)] = {};
}

std::string SkeletonAnimation::AnimationName(int track) const {
    if (track < 0 || std::size_t(track) >= m_tracks.size()) return {};
    return m_tracks[std::size_t(track)].name;
}

float SkeletonAnimation::TrackTime(int track) const {
    if (track < 0 || std::size_t(track) >= m_tracks.size()) return 0.0f;
    return m_tracks[std::size_t(track)].time;
}

void SkeletonAnimation::Update() {
    const float dt = Time::DeltaTime() * m_timeScale;
    // A zero frame time or time scale stops here, so the clocks and the queue delays freeze
    // together.
    if (dt <= 0.0f) return;
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        Track& t = m_tracks[i];
        if (t.name.empty()) continue;
        const std::string name = t.name;  // a listener may change the track
        // Names are checked before they reach a track and nothing removes an animation, so this
        // finds an existing entry with a duration above zero.
        const float duration = m_animations[name].duration;
        if (t.done) {
            // Waiting for the next queued animation.
            if (t.queue.empty()) continue;
            t.queue.front().delay -= dt;
            if (t.queue.front().delay <= 0.0f) {
                Queued next = t.queue.front();
                // SetAnimation clears the queue, so the front entry and those behind it are copied
                // out first and the remainder is put back afterwards.
                std::vector<Queued> rest(t.queue.begin() + 1, t.queue.end());
                SetAnimation(int(i), next.name, next.loop);
                m_tracks[i].queue = std::move(rest);
            }
            continue;
        }
        const float before = t.time;
        t.time += dt;
        if (t.loop) {
            // A looping clock is not wrapped, so the cycles completed are the growth of the whole
            // quotient: with a duration of 0.8, going from 0.7 to 0.9 gives 1 - 0 = 1. A long
            // frame can complete several.
            const int cycles = int(t.time / duration) - int(before / duration);
            for (int c = 0; c < cycles && m_onComplete; ++c)
                m_onComplete(int(i), name);
            // The track is indexed afresh because a listener may have grown the list and left t
            // dangling. Queued work ends a loop at a cycle boundary: done stops the clock, and the
            // waiting branch takes over on the next Update.
            if (!m_tracks[i].queue.empty() && cycles > 0) {
                m_tracks[i].done = true;
            }
        } else if (t.time >= duration) {
            // Held at the exact end, so the final pose stays until something else starts.
            t.time = duration;
            t.done = true;
            if (m_onComplete) m_onComplete(int(i), name);
        }
    }
}

Vec2 SkeletonAnimation::PoseOffset() const {
    if (m_tracks.empty() || m_tracks[0].name.empty()) return {};
    const Track& t = m_tracks[0];
    auto found = m_animations.find(t.name);
    if (found == m_animations.end()) return {};
    const SkeletonAnimationData& a = found->second;
    const Rect local = LocalRect();
    const float h = local.h;
    const float phase = t.time / a.duration;
    switch (a.motion) {
        case SkeletonMotion::Still:
            return {};
        case SkeletonMotion::Idle:
            // 1 - cos runs from 0 to 2, so the bob starts at rest and rises at most 0.03 of the
            // height at amplitude 1.
            return {0.0f, 0.015f * h * a.amplitude * (1.0f - std::cos(2 * kPi * phase))};
        case SkeletonMotion::Walk:
            return {0.0f, 0.06f * h * a.amplitude * std::fabs(std::sin(2 * kPi * phase))};
        case SkeletonMotion::Jump:
            return {0.0f, 0.3f * h * a.amplitude * std::fabs(std::sin(kPi * phase))};
    }
    return {};
}

// Sways up to 5 degrees times the amplitude to each side, so 8 for "run"; motions other than Walk
// stay upright.
float SkeletonAnimation::PoseTilt() const {
    if (m_tracks.empty() || m_tracks[0].name.empty()) return 0.0f;
    const Track& t = m_tracks[0];
    auto found = m_animations.find(t.name);
    if (found == m_animations.end() || found->second.motion != SkeletonMotion::Walk) return 0.0f;
    // One sway to each foot per cycle: two steps.
    return 5.0f * found->second.amplitude * std::sin(2 * kPi * t.time / found->second.duration);
}

const Sprite* SkeletonAnimation::CurrentSprite() const {
    auto found = m_skins.find(m_skin);
    if (found == m_skins.end()) return nullptr;
    const std::string animation = AnimationName(0);
    if (EndsWith(animation, "_back") && found->second.back) return found->second.back.get();
    return found->second.front.get();
}

// Places the sprite with its pivot at the local origin: a 2 x 4 sprite with pivot (0.5, 0) spans x
// from -1 to 1 and y from 0 to 4. SetHeight(2) would first halve it to 1 x 2.
Rect SkeletonAnimation::LocalRect() const {
    const Sprite* sprite = CurrentSprite();
    if (!sprite) return {};
    Vec2 size = sprite->WorldSize();
    if (m_height > 0.0f && size.y > 0.0f) size = size * (m_height / size.y);
    const Vec2 pivot = sprite->Pivot();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Uses a fixed margin instead of the current pose; the highest built-in rise, 0.3 of the height
// for "jump", fits within 0.35.
bool SkeletonAnimation::WorldBounds(Rect& out) const {
    Rect local = LocalRect();
    // Room for the bounce and the sway.
    const float pad = local.h * 0.35f;
    out = TransformedBounds(GetTransform(), local.x - pad, local.y - pad, local.x + local.w + pad,
                            local.y + local.h + pad);
    return true;
}

void SkeletonAnimation::Draw(const RenderContext& context) {
    const Sprite* sprite = CurrentSprite();
    if (!sprite || m_color.a <= 0.0f) return;
    const TextureId texture = sprite->Texture(context.device);
    if (texture == kNoTexture) return;
    const Rect local = LocalRect();
    const Vec2 offset = PoseOffset();
    const float tilt = PoseTilt() * kPi / 180.0f;
    const float c = std::cos(tilt), s = std::sin(tilt);
    // The body turns about its feet (the pivot), then rises by the bounce.
    const Vec2 corners[4] = {{local.x, local.y + local.h},
                             {local.x + local.w, local.y + local.h},
                             {local.x + local.w, local.y},
                             {local.x, local.y}};
    const Transform& transform = GetTransform();
    Quad quad;
    for (int k = 0; k < 4; ++k) {
        const Vec2 p{corners[k].x * c - corners[k].y * s + offset.x,
                     corners[k].x * s + corners[k].y * c + offset.y};
        quad.corners[k] = context.WorldToScreen(transform.TransformPoint({p.x, p.y, 0}).XY());
    }
    // Without a tilt the body is still an upright local rectangle, so two corners describe it; a
    // tilted one needs all four.
    if (tilt == 0.0f) {
        context.DrawPiece(texture, sprite->SourceRect(), transform, local.x + offset.x,
                          local.y + offset.y, local.x + local.w + offset.x,
                          local.y + local.h + offset.y, m_color);
        return;
    }
    context.device.DrawQuad(texture, sprite->SourceRect(), quad, m_color);
}

}  // namespace engine
