/*
 * Builds fades, pauses and camera flights on the current tween manager and hands them back for the
 * caller to chain. SpritesOf and GraphicsOf collect the references that Fade and FadeOut then
 * animate. Each fade is a single 0 to 1 tween that blends a whole list from recorded start alphas,
 * and the lists live in shared pointers held by the tween's callback, so they outlast the call.
 */
#include "meta/TownTweens.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"

namespace town_tweens {

namespace {

// Where a camera flying to a plot zooms to, and how long the move takes.
constexpr float kCameraSize = 10.0f;
// Shorter than the move, so the zoom is finished while the camera still travels and the flight
// lasts 0.7 s.
constexpr float kZoomSeconds = 0.2f;
constexpr float kMoveSeconds = 0.7f;

// Current() is dereferenced unchecked, so a tween manager must exist before any tween here is
// made.
engine::TweenManager& Tweens() {
    return *engine::TweenManager::Current();
}

}  // namespace

std::vector<engine::Ref<engine::SpriteRenderer>> SpritesOf(engine::GameObject& object) {
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    for (engine::SpriteRenderer* s : object.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sprites.emplace_back(s);
    }
    return sprites;
}

// Walks the children on each call, so it also reaches sprites added after a SpritesOf list was
// taken.
void SetAlpha(engine::GameObject& object, float alpha) {
    for (engine::SpriteRenderer* s : object.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        s->SetAlpha(alpha);
    }
}

std::vector<engine::Ref<engine::ui::Graphic>> GraphicsOf(engine::GameObject& object) {
    std::vector<engine::Ref<engine::ui::Graphic>> graphics;
    for (engine::ui::Graphic* g : object.GetComponentsInChildren<engine::ui::Graphic>(true)) {
        graphics.emplace_back(g);
    }
    return graphics;
}

engine::TweenHandle FadeOut(std::vector<engine::Ref<engine::ui::Graphic>> graphics,
                            float duration) {
    // Start alphas are read now, not when a sequence reaches the tween; a change made in between
    // is overwritten by its first step. A dead reference still gets an entry, which keeps both
    // lists aligned by index. This has to happen before the list is moved from below.
    auto from = std::make_shared<std::vector<float>>();
    for (const auto& g : graphics)
        from->push_back(g ? g->GetColor().a : 0.0f);
    auto list =
        std::make_shared<std::vector<engine::Ref<engine::ui::Graphic>>>(std::move(graphics));
    return Tweens().FromTo<float>(
        [list, from](float t) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                if (auto* g = (*list)[i].Get()) {
                    engine::Color c = g->GetColor();
                    // Scales the recorded alpha, not the current one, so steps don't compound: a
                    // start of 0.8 gives 0.6 at t = 0.25. Only alpha is replaced, so a colour
                    // changed during the fade is kept.
                    c.a = (*from)[i] * (1.0f - t);
                    g->SetColor(c);
                }
            }
        },
        0.0f, 1.0f, duration);
}

engine::TweenHandle Fade(std::vector<engine::Ref<engine::SpriteRenderer>> sprites, float alpha,
                         float duration) {
    // One tween drives every picture from its own start alpha, so they arrive together.
    auto from = std::make_shared<std::vector<float>>();
    for (const auto& s : sprites)
        from->push_back(s ? s->GetAlpha() : 0.0f);
    auto list =
        std::make_shared<std::vector<engine::Ref<engine::SpriteRenderer>>>(std::move(sprites));
    return Tweens().FromTo<float>(
        [list, from, alpha](float t) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                // Works in both directions: from 0.2 to 1 gives 0.6 at t = 0.5, and t = 1 lands on
                // the target whatever the start.
                if (auto* s = (*list)[i].Get()) s->SetAlpha((*from)[i] + (alpha - (*from)[i]) * t);
            }
        },
        0.0f, 1.0f, duration);
}

engine::Sequence Pause(float seconds, engine::UpdateType update) {
    engine::Sequence seq = Tweens().CreateSequence();
    seq.SetUpdate(update);
    seq.AppendInterval(seconds);
    return seq;
}

engine::Sequence FlyCamera(engine::Ref<engine::Camera> camera, engine::Vec2 to,
                           engine::UpdateType update) {
    engine::Sequence seq = Tweens().CreateSequence();
    seq.SetUpdate(update);
    if (!camera) {
        // Without a camera the sequence still waits as long as the move, so steps appended by the
        // caller keep their timing.
        seq.AppendInterval(kMoveSeconds);
        return seq;
    }
    engine::Ref<engine::Transform> t(camera->GetTransform());
    seq.Append(Tweens().To<float>([camera] { return camera ? camera->OrthographicSize() : 0.0f; },
                                  [camera](float v) {
                                      if (camera) camera->SetOrthographicSize(v);
                                  },
                                  kCameraSize, kZoomSeconds));
    // Join runs the move alongside the zoom appended just before it; Append would start it only
    // after the zoom.
    seq.Join(Tweens().To<engine::Vec2>([t] { return t ? t->WorldPosition().XY() : engine::Vec2{}; },
                                       [t](engine::Vec2 p) {
                                           if (!t) return;
                                           // Depth is read afresh on each step, so only x and y
                                           // are driven here.
                                           engine::Vec3 w = t->WorldPosition();
                                           t->SetWorldPosition({p.x, p.y, w.z});
                                       },
                                       to, kMoveSeconds));
    return seq;
}

}  // namespace town_tweens
