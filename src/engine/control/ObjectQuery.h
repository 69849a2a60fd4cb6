#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Math.h"

namespace engine {
class GameObject;
}

// How the control protocol finds objects and where they are on the screen.
namespace engine::control {

// True when a name or '/'-separated path names the object: the last segment is the object's name
// and every earlier one names an ancestor, in the same order from the top, though levels between
// them may be skipped. So "CloseButton", "Popup - Continue/RubyButton" (the button may sit in the
// popup's panel) and the whole path all name the same button.
bool Matches(const GameObject& object, const std::string& nameOrPath);

// Every object that matches, in the order lookups use (loaded scenes in load order, then the
// objects kept across loads; each tree in pre-order); inactive ones only when asked.
std::vector<GameObject*> FindMatching(const std::string& nameOrPath, bool includeInactive);

// Where the object is on the screen (pixels, origin top left, y down): a UI element's box, else
// the world box of its collider or renderer seen through the main camera; nothing when it has no
// box.
std::optional<Rect> ScreenRectOf(const GameObject& object);

// {"x", "y", "w", "h"} of a screen rectangle, or null.
nlohmann::json RectJson(const std::optional<Rect>& rect);

// Whether the object's selectable (button, toggle, ...) would react now; null when it has none.
nlohmann::json InteractableJson(const GameObject& object);

}  // namespace engine::control
