// The town map the art tool wrote: the grid of tiles covers the map, and its 21 plots lie on the
// island, apart from each other, where the town's buildings will stand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/storage/Resources.h"
#include "scenes/LobbyParts.h"

namespace {

constexpr float kPlotWidth = 2.2f;
constexpr float kPlotHeight = 1.7f;

class TownMapTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Resources::SetRoot(std::string(QUILL_SOURCE_DIR) + "/assets"); }
};

TEST_F(TownMapTest, TheTilesCoverTheMapAndEveryTileExists) {
    const scenes::lobby::TownMap map = scenes::lobby::LoadTownMap();
    ASSERT_GT(map.columns, 0);
    ASSERT_GT(map.rows, 0);
    EXPECT_FLOAT_EQ(map.size.x, map.columns * map.tile);
    EXPECT_FLOAT_EQ(map.size.y, map.rows * map.tile);
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            const std::string name =
                "art/town/tile_" + std::to_string(row) + "_" + std::to_string(column) + ".svg";
            EXPECT_TRUE(engine::Resources::PathOf(name).has_value()) << name;
        }
    }
}

TEST_F(TownMapTest, TwentyOnePlotsOnTheIslandApartFromEachOther) {
    const scenes::lobby::TownMap map = scenes::lobby::LoadTownMap();
    ASSERT_EQ(map.plots.size(), 21u);
    for (std::size_t i = 0; i < map.plots.size(); ++i) {
        const engine::Vec2 p = map.plots[i];
        // Well inside the map: the beach and the sea lie around the island.
        EXPECT_LT(std::abs(p.x) + kPlotWidth / 2, map.size.x / 2 - 1.0f) << "plot " << i;
        EXPECT_LT(std::abs(p.y) + kPlotHeight / 2, map.size.y / 2 - 1.0f) << "plot " << i;
        for (std::size_t k = 0; k < i; ++k) {
            const engine::Vec2 q = map.plots[k];
            const bool apart =
                std::abs(p.x - q.x) >= kPlotWidth || std::abs(p.y - q.y) >= kPlotHeight;
            EXPECT_TRUE(apart) << "plots " << k << " and " << i << " overlap";
        }
    }
    // Numbered along the road from the harbour at the bottom: the first plots are low, the last
    // ones high.
    EXPECT_LT(map.plots.front().y, 0.0f);
    EXPECT_GT(map.plots.back().y, 0.0f);
}

}  // namespace
