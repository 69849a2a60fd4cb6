// The town map the art tool wrote: the grid of tiles covers the map, and its 21 plots lie on the
// island, apart from each other, where the town's buildings will stand. The lobby loads a tile
// when the camera first shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/backend/video/SdlRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenScale.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneManager.h"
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

TEST_F(TownMapTest, ATileIsLoadedByTheFirstFrameThatShowsIt) {
    engine::SpriteLibrary::Clear();
    engine::SpriteLibrary::SetCacheFolder("");  // every tile is drawn by this test
    engine::ScreenScale::SetOutputSize(540, 960);
    auto device = engine::SdlRenderDevice::Offscreen(540, 960);
    ASSERT_NE(device, nullptr);
    engine::Engine core;
    engine::Scene& scene = core.Scenes().CreateScene("Town");
    scenes::lobby::Parts parts;
    scenes::lobby::BuildTown(scene, parts);
    ASSERT_NE(parts.camera, nullptr);
    const scenes::lobby::TownMap map = scenes::lobby::LoadTownMap();
    auto tile = [](int row, int column) {
        return "town/tile_" + std::to_string(row) + "_" + std::to_string(column);
    };
    // Loaded exactly when a frame so far drew the tile's square.
    std::vector<bool> shown(std::size_t(map.rows * map.columns), false);
    auto expectLoadedAsShown = [&](const char* when) {
        const engine::Rect view = parts.camera->ViewRect(540, 960);
        int loaded = 0;
        for (int row = 0; row < map.rows; ++row) {
            for (int column = 0; column < map.columns; ++column) {
                const engine::Rect square{-map.size.x / 2 + column * map.tile,
                                          map.size.y / 2 - (row + 1) * map.tile, map.tile,
                                          map.tile};
                const std::size_t i = std::size_t(row * map.columns + column);
                // As the render pass culls: a square touching the view at its corner is drawn.
                shown[i] = shown[i] || square.Overlaps(view) || view.Contains({square.x, square.y});
                EXPECT_EQ(engine::SpriteLibrary::IsLoaded(tile(row, column)), bool(shown[i]))
                    << when << ": " << tile(row, column);
                loaded += shown[i] ? 1 : 0;
            }
        }
        return loaded;
    };

    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column)
            EXPECT_FALSE(engine::SpriteLibrary::IsLoaded(tile(row, column))) << "built";
    }
    engine::RenderPipeline::Render(*device);
    const int atStart = expectLoadedAsShown("first frame");
    EXPECT_GT(atStart, 0);
    EXPECT_LT(atStart, map.rows * map.columns) << "the start loads the part of the map in view";

    // The camera goes to the top of the map: the tiles there come with it, the others stay.
    engine::Transform& camera = parts.camera->GetTransform();
    camera.SetLocalPosition({0.0f, map.size.y / 2 - 4.0f, -10.0f});
    engine::RenderPipeline::Render(*device);
    EXPECT_GT(expectLoadedAsShown("at the top"), atStart);
    engine::SpriteLibrary::Clear();
}

}  // namespace
