#pragma once

#include <string>
#include <vector>

namespace engine {

// The ordered names of the sorting layers: a renderer on a later layer draws over every
// renderer of an earlier one, whatever their orders in layer. Starts with "Default",
// "Background", "Brick", "Effect", "INGAME_UI_OVER"; the game may add more.
class SortingLayers {
  public:
    // The rank of a layer (its draw position). An unknown name is logged once and added at the
    // end, so a misspelt layer still draws, on top, and shows up in the log.
    static int IndexOf(const std::string& name);
    // True when the layer is registered.
    static bool Has(const std::string& name);
    // Adds a layer at the end (drawn over all others); nothing when it exists.
    static void Add(const std::string& name);
    // Adds a layer just below an existing one (at the end when `above` is unknown).
    static void AddBefore(const std::string& name, const std::string& above);
    // The layer names in draw order.
    static const std::vector<std::string>& Names();
    // Changes whenever ranks may have moved, so holders of a cached rank know to look again.
    static unsigned Generation();
    // Back to the built-in list (tests).
    static void Reset();
};

}  // namespace engine
