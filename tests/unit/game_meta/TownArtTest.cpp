/*
 * Loads the town's pictures by the names TownSprites builds and checks that real art stands behind
 * them, with the proportions and anchors the town needs. The slot tests take their range from the
 * quest table, which the base fixture loads before each test and unloads after it. Sprites go
 * through a shared library, so the fixture clears it after each test. The last test fills a disk
 * cache, clears the library and compares the shapes read back with those of the loaded sprites.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "engine/render/SpriteLibrary.h"
#include "meta/QuestBuildingData.h"
#include "meta/TownSprites.h"

namespace {

class TownArtTest : public QuestTest {
  protected:
    void SetUp() override {
        QuestTest::SetUp();
        engine::SpriteLibrary::SetCacheFolder("");
    }
    void TearDown() override {
        engine::SpriteLibrary::Clear();
        QuestTest::TearDown();
    }
    // The sprite, failing the test when it is the placeholder of a missing or broken file.
    static engine::SpritePtr Load(const std::string& name) {
        engine::SpritePtr sprite = engine::SpriteLibrary::Get(name);
        // A non-fatal check, so a loop over many names goes on and reports each missing picture in
        // one run.
        EXPECT_FALSE(sprite->IsPlaceholder()) << name;
        return sprite;
    }
};

TEST_F(TownArtTest, EverySlotHasItsPlotSiteAndBuilding) {
    for (int slot = 0; slot < QuestBuildingTable::Count(); ++slot) {
        SCOPED_TRACE(slot);
        const auto building = Load(TownSprites::Building(slot));
        const auto site = Load(TownSprites::Site(slot));
        const auto plot = Load(TownSprites::Plot(slot));
        const auto picture = Load(TownSprites::QuestPicture(slot));
        // The three stand on one anchor and cover the same ground.
        EXPECT_FLOAT_EQ(site->WorldSize().x, building->WorldSize().x);
        EXPECT_FLOAT_EQ(plot->WorldSize().x, building->WorldSize().x);
        EXPECT_LT(building->Pivot().y, 0.1f);
        EXPECT_FLOAT_EQ(building->Pivot().x, 0.5f);
        // Quest pictures are flagged as UI art, while buildings are world art.
        EXPECT_TRUE(picture->Meta().ui);
        EXPECT_FALSE(building->Meta().ui);
    }
    Load(TownSprites::kConstructionPicture);
}

TEST_F(TownArtTest, TheFolkHaveFrontAndBackInEveryStride) {
    for (const char* name : TownSprites::kFolk) {
        for (bool back : {false, true}) {
            for (int stride : {0, 1, 2}) {
                SCOPED_TRACE(TownSprites::Folk(name, back, stride));
                const auto sprite = Load(TownSprites::Folk(name, back, stride));
                EXPECT_GT(sprite->WorldSize().y, sprite->WorldSize().x);
            }
        }
    }
    // Pins the spelling of a name: facing back adds "_back" and stride 2 ends it in "_walk_2".
    EXPECT_EQ(TownSprites::Folk("girl", true, 2), "town/folk/girl_back_walk_2");
}

TEST_F(TownArtTest, PiecesAndTheIndicatorExist) {
    for (const char* name :
         {TownSprites::kCoinPiece, TownSprites::kRubyPiece, TownSprites::kSkipPiece,
          TownSprites::kMagicPiece, TownSprites::kHammerPiece, TownSprites::kPayoutIndicator}) {
        SCOPED_TRACE(name);
        Load(name);
    }
}

// The town sizes its pictures' tap areas, canvases and culling from shapes read without the pixels;
// each must be exactly what the loaded picture says.
TEST_F(TownArtTest, EveryTownPictureHasTheShapeItLoadsWith) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's cache.
    const fs::path cache =
        fs::temp_directory_path() / ("quill-town-shapes-" + std::to_string(::getpid()));
    fs::remove_all(cache);
    engine::SpriteLibrary::SetCacheFolder(cache.string());
    std::vector<std::string> names = {TownSprites::kConstructionPicture};
    for (int slot = 0; slot < QuestBuildingTable::Count(); ++slot) {
        // Four names per slot after the one shared picture: 3 slots would give 1 + 3 * 4 = 13
        // names.
        for (const std::string& name : {TownSprites::Building(slot), TownSprites::Site(slot),
                                        TownSprites::Plot(slot), TownSprites::QuestPicture(slot)})
            names.push_back(name);
    }
    std::vector<engine::SpriteLibrary::Shape> loaded;
    for (const std::string& name : names) {
        const auto sprite = Load(name);
        // Kept in the order of names, so loaded[i] belongs to names[i] after the library is
        // cleared.
        loaded.push_back({sprite->Meta(), sprite->DesignSize()});
    }
    engine::SpriteLibrary::Clear();  // the next start, over the filled cache
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const engine::SpriteLibrary::Shape shape = engine::SpriteLibrary::ShapeOf(names[i]);
        // Asking for a shape must not load the sprite as a side effect.
        EXPECT_FALSE(engine::SpriteLibrary::IsLoaded(names[i]));
        EXPECT_EQ(shape.designSize, loaded[i].designSize);
        EXPECT_EQ(shape.WorldSize(), loaded[i].WorldSize());
        EXPECT_EQ(shape.LocalRect(), loaded[i].LocalRect());
        EXPECT_EQ(shape.meta.ui, loaded[i].meta.ui);
    }
    // Counted after all shapes are read and before the next clear, so one picture drawn along the
    // way fails the test.
    EXPECT_EQ(engine::SpriteLibrary::RasterizedCount(), 0);
    engine::SpriteLibrary::Clear();
    fs::remove_all(cache);
}

}  // namespace
