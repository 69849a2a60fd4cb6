/*
 * Keeps one process-wide list in which a layer's index is its rank, and a counter that goes up
 * with every change to the list, so that a cached rank can be told from a current one.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace engine {

namespace {

std::vector<std::string> BuiltIn() {
    return {"Default", "Background", "Brick", "Effect", "INGAME_UI_OVER"};
}

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers = BuiltIn();
    return layers;
}

// Starts at 1 while a Renderer's cached generation starts at 0, so the two do not match before the
// first lookup.
unsigned g_generation = 1;

}  // namespace

unsigned SortingLayers::Generation() {
    return g_generation;
}

int SortingLayers::IndexOf(const std::string& name) {
    auto& layers = Layers();
    auto found = std::find(layers.begin(), layers.end(), name);
    if (found != layers.end()) return int(found - layers.begin());
    log::Warn("sorting layer \"{}\" is not registered; it draws over every other layer", name);
    layers.push_back(name);
    ++g_generation;
    return int(layers.size() - 1);
}

bool SortingLayers::Has(const std::string& name) {
    auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

void SortingLayers::Add(const std::string& name) {
    if (Has(name)) return;
    Layers().push_back(name);
    ++g_generation;
}

// Moves `above` and everything after it up by one rank: in the built-in list, a layer added before
// "Brick" takes rank 2 and "Brick" becomes 3.
void SortingLayers::AddBefore(const std::string& name, const std::string& above) {
    if (Has(name)) return;
    auto& layers = Layers();
    auto at = std::find(layers.begin(), layers.end(), above);
    layers.insert(at, name);
    ++g_generation;
}

const std::vector<std::string>& SortingLayers::Names() {
    return Layers();
}

void SortingLayers::Reset() {
    Layers() = BuiltIn();
    ++g_generation;
}

}  // namespace engine
