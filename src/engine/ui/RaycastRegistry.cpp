/*
 * Keeps one map from game object to the UI parts registered on it, so a lookup costs a single hash
 * search. Add creates an object's node on first use, and Remove erases it once its last part is
 * gone. Nodes are keyed by address and hold plain pointers, so each part must be removed before it
 * or its object dies.
 */
#include "engine/ui/RaycastRegistry.h"

#include <algorithm>
#include <unordered_map>

namespace engine::ui {

namespace {

std::unordered_map<const GameObject*, RaycastRegistry::Node>& Nodes() {
    static std::unordered_map<const GameObject*, RaycastRegistry::Node> nodes;
    return nodes;
}

// Without this, a later object at the same address could pick up an old node, and Find would
// return empty nodes instead of null.
void DropIfEmpty(const GameObject& object) {
    auto it = Nodes().find(&object);
    if (it != Nodes().end() && it->second.graphics.empty() && !it->second.group &&
        !it->second.mask && !it->second.canvas)
        Nodes().erase(it);
}

// Clears one of an object's single slots (group, mask, canvas) when it still holds `what`.
template <typename T>
void ClearSlot(const GameObject& object, T* RaycastRegistry::Node::*slot, T& what) {
    // The slot holds the latest part registered. If B replaced A, removing A must leave B in
    // place.
    auto it = Nodes().find(&object);
    if (it == Nodes().end() || it->second.*slot != &what) return;
    it->second.*slot = nullptr;
    DropIfEmpty(object);
}

}  // namespace

// The pointer survives additions for other objects, but dies when this object's last part is
// removed.
const RaycastRegistry::Node* RaycastRegistry::Find(const GameObject& object) {
    auto it = Nodes().find(&object);
    return it == Nodes().end() ? nullptr : &it->second;
}

void RaycastRegistry::Add(const GameObject& object, Graphic& graphic) {
    Nodes()[&object].graphics.push_back(&graphic);
}

void RaycastRegistry::Remove(const GameObject& object, Graphic& graphic) {
    auto it = Nodes().find(&object);
    if (it == Nodes().end()) return;
    auto& graphics = it->second.graphics;
    graphics.erase(std::remove(graphics.begin(), graphics.end(), &graphic), graphics.end());
    // Comes last, since it may erase the node that the graphics reference points into.
    DropIfEmpty(object);
}

void RaycastRegistry::Add(const GameObject& object, CanvasGroup& group) {
    Nodes()[&object].group = &group;
}

void RaycastRegistry::Remove(const GameObject& object, CanvasGroup& group) {
    ClearSlot(object, &Node::group, group);
}

void RaycastRegistry::Add(const GameObject& object, RectMask2D& mask) {
    Nodes()[&object].mask = &mask;
}

void RaycastRegistry::Remove(const GameObject& object, RectMask2D& mask) {
    ClearSlot(object, &Node::mask, mask);
}

void RaycastRegistry::Add(const GameObject& object, Canvas& canvas) {
    Nodes()[&object].canvas = &canvas;
}

void RaycastRegistry::Remove(const GameObject& object, Canvas& canvas) {
    ClearSlot(object, &Node::canvas, canvas);
}

}  // namespace engine::ui
