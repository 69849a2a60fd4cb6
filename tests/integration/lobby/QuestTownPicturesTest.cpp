// The quest road's pictures on the town map load in the frame that first draws them: hidden sites
// and buildings and plots out of the camera's view cost nothing at the start, and a picture sized
// before its pixels came covers exactly what it covers once loaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/backend/video/SdlRenderDevice.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenScale.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Resources.h"
#include "meta/QuestManager.h"
#include "meta/TownSprites.h"
#include "scenes/LobbyParts.h"
#include "scenes/QuestTown.h"

namespace {

namespace fs = std::filesystem;
using engine::SpriteLibrary;

class QuestTownPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::string(QUILL_SOURCE_DIR) + "/assets");
        SpriteLibrary::Clear();
        SpriteLibrary::SetCacheFolder(m_cache.string());
        engine::ScreenScale::SetOutputSize(540, 960);
    }
    void TearDown() override {
        SpriteLibrary::Clear();
        fs::remove_all(m_cache);
    }
    // Every picture of a slot, as a start after the first one finds them drawn in the cache.
    static std::vector<std::string> SlotPictures(int slot) {
        return {TownSprites::Plot(slot), TownSprites::Site(slot), TownSprites::Building(slot)};
    }
    fs::path m_cache =
        fs::temp_directory_path() / ("quill-quest-town-" + std::to_string(::getpid()));
};

TEST_F(QuestTownPicturesTest, PicturesLoadWhenFirstDrawnAndKeepTheirSizeAndTapArea) {
    scenes::lobby::Parts parts;
    engine::Engine core;
    engine::Scene& scene = core.Scenes().CreateScene("Town");
    scenes::lobby::BuildTown(scene, parts);
    ASSERT_NE(parts.camera, nullptr);
    const int slots = static_cast<int>(parts.plots.size());
    for (int slot = 0; slot < slots; ++slot) {
        for (const std::string& name : SlotPictures(slot))
            SpriteLibrary::Get(name);
    }
    SpriteLibrary::Clear();

    QuestManager& quest = scenes::quest_town::Build(scene, parts.plots, parts.camera);
    ASSERT_EQ(static_cast<int>(quest.baseObjects.size()), slots);
    std::vector<engine::Rect> sized;
    for (int slot = 0; slot < slots; ++slot) {
        for (const std::string& name : SlotPictures(slot))
            EXPECT_FALSE(SpriteLibrary::IsLoaded(name)) << "built: " << name;
        sized.push_back(quest.baseObjects[std::size_t(slot)]
                            ->GetComponent<engine::SpriteRenderer>()
                            ->LocalRect());
    }

    auto device = engine::SdlRenderDevice::Offscreen(540, 960);
    ASSERT_NE(device, nullptr);
    engine::RenderPipeline::Render(*device);
    const engine::Rect view = parts.camera->ViewRect(540, 960);
    int inView = 0;
    for (int slot = 0; slot < slots; ++slot) {
        SCOPED_TRACE(slot);
        const auto& plot =
            *quest.baseObjects[std::size_t(slot)]->GetComponent<engine::SpriteRenderer>();
        engine::Rect bounds;
        plot.WorldBounds(bounds);
        const bool seen = bounds.Overlaps(view);
        inView += seen ? 1 : 0;
        EXPECT_EQ(SpriteLibrary::IsLoaded(TownSprites::Plot(slot)), seen);
        EXPECT_FALSE(SpriteLibrary::IsLoaded(TownSprites::Site(slot))) << "hidden";
        EXPECT_FALSE(SpriteLibrary::IsLoaded(TownSprites::Building(slot))) << "hidden";
        // Loaded, the picture covers what it was sized to.
        ASSERT_NE(plot.GetSprite(), nullptr);
        EXPECT_EQ(plot.LocalRect(), sized[std::size_t(slot)]);
    }
    EXPECT_GT(inView, 0);
    EXPECT_LT(inView, slots) << "the start loads the plots in view only";

    // A building shown in view loads with the next frame; its tap area is its loaded picture's.
    engine::GameObject& building = *quest.buildingObjects[0];
    building.SetActive(true);
    const engine::Vec3 at = parts.plots[0]->WorldPosition();
    parts.camera->GetTransform().SetLocalPosition({at.x, at.y, -10.0f});
    engine::RenderPipeline::Render(*device);
    EXPECT_TRUE(SpriteLibrary::IsLoaded(TownSprites::Building(0)));
    const engine::Vec2 size = SpriteLibrary::Get(TownSprites::Building(0))->WorldSize();
    const auto* box = building.GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size(), (engine::Vec2{size.x * 0.8f, size.y * 0.8f}));
    EXPECT_EQ(box->Offset(), (engine::Vec2{0.0f, size.y * 0.45f}));
}

}  // namespace
