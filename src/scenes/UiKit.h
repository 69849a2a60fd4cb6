#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/util/Math.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// Shorthands for building screens: an element placed on its parent's centre, an image, a label,
// a button with a label. Every object is owned by the scene; the references returned live as
// long as their objects.
namespace scenes::kit {

// An object with a RectTransform at `at` (from the parent's centre) of `size` canvas units.
engine::GameObject& Element(engine::Scene& scene, const std::string& name,
                            engine::Transform& parent, engine::Vec2 at, engine::Vec2 size);
// Adds an image showing a library sprite.
engine::ui::Image& AddImage(engine::GameObject& object, const std::string& sprite,
                            engine::ui::ImageType type);
// A centred label (raycast off: labels never take touches).
engine::ui::Text& AddText(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                          const std::string& text, float size, engine::Color color, bool bold,
                          engine::Vec2 at, engine::Vec2 box);
// A button with a sliced background and a white label.
engine::ui::Button& LabelButton(engine::Scene& scene, const std::string& name,
                                engine::Transform& parent, const std::string& label,
                                const std::string& background, engine::Vec2 at, engine::Vec2 size);

}  // namespace scenes::kit
