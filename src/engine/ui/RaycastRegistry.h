#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;

// What the UI ray cast needs to know of one object: its graphics (in component order), its
// canvas group, its mask and its canvas. The four kinds register themselves for their whole
// life, so the ray cast (and the search for an element's canvas) reads an object's part with one
// lookup and never scans or casts its components.
class RaycastRegistry {
  public:
    struct Node {
        std::vector<Graphic*> graphics;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        Canvas* canvas = nullptr;
    };

    // The part of an object, or null when it has none of the three.
    static const Node* Find(const GameObject& object);

    static void Add(const GameObject& object, Graphic& graphic);
    static void Remove(const GameObject& object, Graphic& graphic);
    static void Add(const GameObject& object, CanvasGroup& group);
    static void Remove(const GameObject& object, CanvasGroup& group);
    static void Add(const GameObject& object, RectMask2D& mask);
    static void Remove(const GameObject& object, RectMask2D& mask);
    static void Add(const GameObject& object, Canvas& canvas);
    static void Remove(const GameObject& object, Canvas& canvas);
};

}  // namespace engine::ui
