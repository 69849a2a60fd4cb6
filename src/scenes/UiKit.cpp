/*
 * Builds screen pieces in layers: Element creates the scene object and places its rectangle,
 * AddImage and AddText put a graphic on one, and LabelButton combines all three into a pressable
 * control. Each new object goes straight under the parent passed in, so the parent has to exist
 * first. The references handed back let the caller adjust whatever the helpers leave at its
 * default.
 */
#include "scenes/UiKit.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes::kit {

namespace ui = engine::ui;

engine::GameObject& Element(engine::Scene& scene, const std::string& name,
                            engine::Transform& parent, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    // With 0.5 in both pairs the placement is relative to the parent's middle: `at` {0, 0} centres
    // the element.
    ui::RectTransform::Of(o).Place({0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    return o;
}

ui::Image& AddImage(engine::GameObject& object, const std::string& sprite, ui::ImageType type) {
    auto& image = object.AddComponent<ui::Image>();
    image.SetSprite(sprite);
    image.SetType(type);
    return image;
}

ui::Text& AddText(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                  const std::string& text, float size, engine::Color color, bool bold,
                  engine::Vec2 at, engine::Vec2 box) {
    engine::GameObject& o = Element(scene, name, parent, at, box);
    auto& label = o.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(color);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    // LabelButton lays its label over the whole button, so a label that took touches would lie in
    // front of the button's own image.
    label.SetRaycastTarget(false);
    return label;
}

ui::Button& LabelButton(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                        const std::string& label, const std::string& background, engine::Vec2 at,
                        engine::Vec2 size) {
    engine::GameObject& o = Element(scene, name, parent, at, size);
    AddImage(o, background, ui::ImageType::Sliced);
    auto& button = o.AddComponent<ui::Button>();
    // The font size follows the button's height: a size.y of 100 gives 42. The text is a child of
    // the button, so it moves with it, and it sits 4 units off the centre in y.
    AddText(scene, "Label", o.GetTransform(), label, size.y * 0.42f, engine::Color{1, 1, 1, 1},
            true, {0.0f, 4.0f}, size);
    return button;
}

}  // namespace scenes::kit
