#pragma once

#include <array>
#include <string>

// The names of the town's pictures (drawn by tools/art/quest_buildings.py): one building, one
// construction site and one plot of old contents per quest slot, the pictures of the quest list and
// the completion popup, the townsfolk and the pieces that fly to the counters. World pictures stand
// on their ground line (the pivot), so a slot's plot, site and building share one anchor.
class TownSprites {
  public:
    TownSprites() = delete;

    // "town/buildings/building_07"
    static std::string Building(int slot);
    // "town/sites/site_07": the scaffolded site of the slot's building.
    static std::string Site(int slot);
    // "town/plots/plot_07": what stands on the plot before work begins.
    static std::string Plot(int slot);
    // "ui/quests/quest_07": the finished building for the quest list and the completion popup.
    static std::string QuestPicture(int slot);
    // The list's and the result screen's picture of a quest under construction.
    static constexpr const char* kConstructionPicture = "ui/quests/quest_construction";

    // The townsfolk; a character's object carries the name, which is also its front skin.
    static constexpr std::array<const char*, 3> kFolk{"fisher", "baker", "girl"};
    // "town/folk/<name>", "…_back", and the walk strides "…_walk_1", "…_back_walk_2".
    static std::string Folk(const std::string& name, bool back, int stride = 0);

    // Flying pieces and the payout bubble.
    static constexpr const char* kCoinPiece = "town/pieces/piece_coin";
    static constexpr const char* kRubyPiece = "town/pieces/piece_ruby";
    static constexpr const char* kSkipPiece = "town/pieces/piece_skip";
    static constexpr const char* kMagicPiece = "town/pieces/piece_magic";
    static constexpr const char* kHammerPiece = "town/pieces/piece_hammer";
    static constexpr const char* kPayoutIndicator = "town/indicator";
    // The bubble as the button on a building's world canvas.
    static constexpr const char* kPayoutButton = "ui/quests/indicator";
};
