/*
 * Builds sprite names from a slot number padded to two digits, or from a townsfolk name, view and
 * stride.
 */
#include "meta/TownSprites.h"

#include <fmt/format.h>

std::string TownSprites::Building(int slot) {
    return fmt::format("town/buildings/building_{:02d}", slot);
}

std::string TownSprites::Site(int slot) {
    return fmt::format("town/sites/site_{:02d}", slot);
}

std::string TownSprites::Plot(int slot) {
    return fmt::format("town/plots/plot_{:02d}", slot);
}

std::string TownSprites::QuestPicture(int slot) {
    return fmt::format("ui/quests/quest_{:02d}", slot);
}

std::string TownSprites::Folk(const std::string& name, bool back, int stride) {
    std::string sprite = "town/folk/" + name + (back ? "_back" : "");
    // Stride 0 adds no suffix; baker, back, stride 2 gives "town/folk/baker_back_walk_2".
    if (stride > 0) sprite += fmt::format("_walk_{}", stride);
    return sprite;
}
