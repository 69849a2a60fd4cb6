/*
 * Turns a name or path into objects by walking every scene tree, and works out where an object
 * lies on the screen. FindMatching runs Matches on the objects it visits; ScreenRectOf takes a UI
 * box as it stands and projects a world box through the main camera. The JSON helpers turn a
 * missing answer into null. No result is kept between calls.
 */
#include "engine/control/ObjectQuery.h"

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::control {

namespace {

// Empty pieces are kept: "a//b" gives "a", "", "b", and "/a" gives "", "a", which asks for an
// ancestor with an empty name. At least one piece always comes out, so Matches may call back() on
// the result.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = path.find('/', start);
        out.push_back(path.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

std::optional<Rect> WorldRectOnScreen(const Rect& world) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    // Two opposite corners are enough; min and abs put them in order whichever way the axes run.
    // Corners at (300, 80) and (100, 200) give x 100, y 80, w 200, h 120.
    Vec2 a = camera->WorldToScreenPoint(Vec3(world.x, world.y + world.h));
    Vec2 b = camera->WorldToScreenPoint(Vec3(world.x + world.w, world.y));
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

bool Matches(const GameObject& object, const std::string& nameOrPath) {
    if (nameOrPath.empty()) return false;
    std::vector<std::string> want = Segments(nameOrPath);
    if (object.GetName() != want.back()) return false;
    // The earlier segments, last first, each on some ancestor above the one matched before.
    const Transform* t = object.GetTransform().Parent();
    for (auto it = want.rbegin() + 1; it != want.rend(); ++it) {
        // Taking the nearest fitting ancestor leaves the most levels for the segments still to
        // come, so no backtracking is needed.
        while (t && t->GetGameObject().GetName() != *it)
            t = t->Parent();
        if (!t) return false;
        // Steps past the matched ancestor, so one object cannot serve two segments: "A/A/B" needs
        // two ancestors named A.
        t = t->Parent();
    }
    return true;
}

std::vector<GameObject*> FindMatching(const std::string& nameOrPath, bool includeInactive) {
    std::vector<GameObject*> found;
    SceneManager* scenes = SceneManager::Current();
    if (!scenes || nameOrPath.empty()) return found;
    for (Scene* scene : scenes->AllScenes()) {
        for (GameObject* root : scene->RootObjects()) {
            root->VisitTree(includeInactive, [&](GameObject& o) {
                if (!o.IsDestroying() && Matches(o, nameOrPath)) found.push_back(&o);
                return false;
            });
        }
    }
    return found;
}

std::optional<Rect> ScreenRectOf(const GameObject& object) {
    if (const auto* rect = object.GetComponent<ui::RectTransform>()) {
        // A RectTransform settles the answer: without a canvas there is no box, even if the object
        // also has a collider.
        if (!rect->GetCanvas()) return std::nullopt;
        return rect->ScreenRect();
    }
    // A world object is tapped where the game tests for it: its collider first.
    if (const auto* collider = object.GetComponent<BoxCollider2D>())
        return WorldRectOnScreen(collider->WorldBounds());
    if (const auto* renderer = object.GetComponent<Renderer>()) {
        Rect bounds;
        if (renderer->WorldBounds(bounds)) return WorldRectOnScreen(bounds);
    }
    return std::nullopt;
}

nlohmann::json RectJson(const std::optional<Rect>& rect) {
    if (!rect) return nullptr;
    return {{"x", rect->x}, {"y", rect->y}, {"w", rect->w}, {"h", rect->h}};
}

nlohmann::json InteractableJson(const GameObject& object) {
    const auto* selectable = object.GetComponent<ui::Selectable>();
    if (!selectable) return nullptr;
    return selectable->IsInteractable();
}

}  // namespace engine::control
