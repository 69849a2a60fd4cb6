#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/util/Math.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace engine::ui {
class Graphic;
}

// The few motions the town's road is made of: pictures fading together and the camera flying to
// a plot. Each returns a tween the caller puts in its sequence; every target is held by a safe
// reference, so a tween whose object died meanwhile does nothing.
namespace town_tweens {

// Every sprite renderer under an object, inactive ones included.
std::vector<engine::Ref<engine::SpriteRenderer>> SpritesOf(engine::GameObject& object);
// Sets the alpha of every sprite under an object at once.
void SetAlpha(engine::GameObject& object, float alpha);
// Every UI picture and text under an object (its world canvases), inactive ones included.
std::vector<engine::Ref<engine::ui::Graphic>> GraphicsOf(engine::GameObject& object);
// All the UI pictures and texts go from their current alpha to 0 together in `duration` seconds.
engine::TweenHandle FadeOut(std::vector<engine::Ref<engine::ui::Graphic>> graphics, float duration);
// All the sprites go from their current alpha to `alpha` together in `duration` seconds.
engine::TweenHandle Fade(std::vector<engine::Ref<engine::SpriteRenderer>> sprites, float alpha,
                         float duration);
// A sequence (on unscaled time unless told): the camera's orthographic size to 10 in 0.2 s joined
// by a move to (x, y) in 0.7 s, keeping its depth. The caller appends what follows.
engine::Sequence FlyCamera(engine::Ref<engine::Camera> camera, engine::Vec2 to,
                           engine::UpdateType update = engine::UpdateType::Unscaled);
// A sequence on `update` time that starts with an interval (seconds).
engine::Sequence Pause(float seconds, engine::UpdateType update);

}  // namespace town_tweens
