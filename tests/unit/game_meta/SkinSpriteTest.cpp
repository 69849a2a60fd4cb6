/*
 * Checks how a skin's file name and a brick value turn into sprite names, and that the skin
 * manager hands out sprites bearing those names. The naming and selection go through static
 * functions of SkinDataManager, while pictures come from the manager instance that the fixture
 * makes once the tables are loaded. The skin lists and the current selection are static state
 * shared by both paths, so selecting a row changes the name lookup and the picture lookup
 * together. Sprites are compared by name, and one test also looks for the matching files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "core/CSingletonMono.h"
#include "engine/render/SpriteLibrary.h"
#include "meta/SkinDataManager.h"

namespace {

// Every brick value the board can show: 2 to 16384.
std::vector<int> BrickValues() {
    std::vector<int> values;
    // Doubling from 2 up to and including 16384, the 14th power of two, gives 14 values. The
    // uniqueness test multiplies by that count.
    for (int v = 2; v <= 16384; v *= 2)
        values.push_back(v);
    return values;
}

class SkinSpriteTest : public MetaTest {
  protected:
    void SetUp() override {
        MetaTest::SetUp();
        engine::SpriteLibrary::SetCacheFolder("");
        // The tests index the static skin lists directly, so the lists have to be filled before a
        // test body runs.
        SkinDataManager::EnsureLoaded();
        manager = CSingletonMono<SkinDataManager>::newInstance();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use manager
        // without checking it again.
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        // The singleton and the sprite library are static and would carry over into the next test,
        // so both are emptied here, ahead of the base fixture's own teardown.
        CSingletonMono<SkinDataManager>::Forget();
        engine::SpriteLibrary::Clear();
        MetaTest::TearDown();
    }
    SkinDataManager* manager = nullptr;
};

TEST_F(SkinSpriteTest, BrickNamesCarryTheTwoDigitLevelAndTheValue) {
    struct Case {
        int value;
        const char* name;
    };
    // The level is the power of two, padded to two digits: 16 is 2 to the 4th and gives 04, while
    // 16384 is 2 to the 14th and gives 14.
    for (const Case& c :
         {Case{2, "bricks/brick_x/brick_x_01_2"}, Case{16, "bricks/brick_x/brick_x_04_16"},
          Case{512, "bricks/brick_x/brick_x_09_512"}, Case{2048, "bricks/brick_x/brick_x_11_2048"},
          Case{16384, "bricks/brick_x/brick_x_14_16384"}}) {
        EXPECT_EQ(SkinDataManager::ReturnBrickSpriteName("brick_x", c.value), c.name);
    }
}

TEST_F(SkinSpriteTest, EveryValueOfEveryBrickSkinHasItsOwnName) {
    std::vector<std::string> seen;
    for (const SkinData& skin : SkinDataManager::brickSkinDataList) {
        for (int value : BrickValues()) {
            std::string name = SkinDataManager::ReturnBrickSpriteName(skin.s_skinFileName, value);
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the name begins with this prefix.
            EXPECT_EQ(
                name.rfind("bricks/" + skin.s_skinFileName + "/" + skin.s_skinFileName + "_", 0),
                0u)
                << name;
            // The underscore belongs to the match: without it, a name ending in 512 would also
            // pass for the value 2.
            EXPECT_TRUE(name.ends_with("_" + std::to_string(value))) << name;
            // The list runs across skins, so a name shared by two skins fails here just as a
            // repeat within one skin does.
            EXPECT_EQ(std::find(seen.begin(), seen.end(), name), seen.end()) << name;
            seen.push_back(name);
        }
    }
    EXPECT_EQ(seen.size(), SkinDataManager::brickSkinDataList.size() * 14);
}

TEST_F(SkinSpriteTest, TheBoardDrawsBricksInTheSelectedSkin) {
    ASSERT_GE(SkinDataManager::brickSkinDataList.size(), 2u);
    // The name is copied before the selection, so the expected text does not depend on what
    // selecting does to the list entry.
    const std::string second = SkinDataManager::brickSkinDataList[1].s_skinFileName;
    // Before anything is selected, the overload that takes only a value must use the first skin in
    // the list.
    EXPECT_EQ(SkinDataManager::ReturnBrickSpriteName(64),
              SkinDataManager::ReturnBrickSpriteName(
                  SkinDataManager::brickSkinDataList[0].s_skinFileName, 64));

    SkinDataManager::ProcessSelectNewRow(SkinDataManager::brickSkinDataList[1], nullptr);

    EXPECT_EQ(SkinDataManager::ReturnBrickSpriteName(64),
              "bricks/" + second + "/" + second + "_06_64");
    // The picture lookup must follow the same selection as the name lookup. 64 is 2 to the 6th,
    // hence 06 in the name.
    engine::SpritePtr sprite = manager->ReturnBrickSpriteImage(64);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "bricks/" + second + "/" + second + "_06_64");
}

TEST_F(SkinSpriteTest, ListAndBoardPicturesFollowTheNamingRules) {
    const SkinData& brick = SkinDataManager::brickSkinDataList[0];
    const SkinData& board = SkinDataManager::boardSkinDataList[0];
    const SkinData& effect = SkinDataManager::effectSkinDataList[0];
    const std::string& b = brick.s_skinFileName;
    // For a brick skin the number is a level, not a value: 4 picks the picture of 16. The board
    // and effect names below show no trace of it.
    EXPECT_EQ(manager->ReturnSpriteImageBySkinData(brick, 4)->Name(),
              "bricks/" + b + "/" + b + "_04_16");
    EXPECT_EQ(manager->ReturnSpriteImageBySkinData(board, 4)->Name(),
              "ui/skins/boards/" + board.s_skinFileName + "_ui");
    EXPECT_EQ(manager->ReturnSpriteImageBySkinData(effect, 4)->Name(),
              "ui/skins/effects/" + effect.s_skinFileName);
    // A board has two pictures: the list shows the one ending in _ui, the game the plain one under
    // boards.
    EXPECT_EQ(manager->ReturnInGameSpriteImageBySkinData(board, 4)->Name(),
              "boards/" + board.s_skinFileName);
    EXPECT_EQ(manager->GetSelectedBoardInGameSkinData()->Name(), "boards/" + board.s_skinFileName);
}

TEST_F(SkinSpriteTest, ABrickSkinWithoutAnAtlasHasNoPictures) {
    // Replacing the whole array leaves the selected brick skin without an entry. Its index is then
    // -1, and the picture lookup must answer with null and a log line.
    manager->brickSAtlasArray = {{"brick_other", "bricks/brick_other"}};
    EXPECT_EQ(manager->GetIndexNumberByArrayName("brick_other"), 0);
    EXPECT_EQ(
        manager->GetIndexNumberByArrayName(SkinDataManager::brickSkinDataList[0].s_skinFileName),
        -1);
    EXPECT_EQ(manager->ReturnBrickSpriteImage(2), nullptr);
    EXPECT_TRUE(Logged("no brick atlas"));
}

// The art must match the tables: one picture per brick value per brick skin, and the board and
// effect pictures. Skipped until the art folder exists.
TEST_F(SkinSpriteTest, EveryPictureTheTablesNameExistsInTheArt) {
    namespace fs = std::filesystem;
    const fs::path art = fs::path(QUILL_SOURCE_DIR) / "assets" / "art";
    if (!fs::exists(art / "bricks")) GTEST_SKIP() << "no brick art yet under " << art;
    std::vector<std::string> missing;
    // Sprite names carry no extension, so it is added here. Missing names are collected instead of
    // failing at once, so one run reports how many there are.
    auto need = [&](const std::string& sprite) {
        if (!fs::exists(art / (sprite + ".svg"))) missing.push_back(sprite);
    };
    for (const SkinData& skin : SkinDataManager::brickSkinDataList)
        for (int value : BrickValues())
            need(SkinDataManager::ReturnBrickSpriteName(skin.s_skinFileName, value));
    for (const SkinData& skin : SkinDataManager::boardSkinDataList) {
        need(manager->boardUIAtlas.SpriteName(skin.s_skinFileName + "_ui"));
        need(manager->boardInGameAtlas.SpriteName(skin.s_skinFileName));
    }
    for (const SkinData& skin : SkinDataManager::effectSkinDataList)
        need(manager->effectAtlas.SpriteName(skin.s_skinFileName));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

}  // namespace

namespace {

TEST_F(SkinSpriteTest, InitialisingTheCatalogueGivesEverySkinItsPictures) {
    // SetUp has already loaded the tables, so they are reset first and InitSkinData has to do the
    // whole job itself.
    SkinDataManager::ResetForTests();
    manager->InitSkinData();
    ASSERT_EQ(manager->brickSAtlasArray.size(), SkinDataManager::brickSkinDataList.size());
    // Pointers let one loop walk the three static lists themselves, not copies made before the
    // loop.
    for (std::vector<SkinData>* list :
         {&SkinDataManager::brickSkinDataList, &SkinDataManager::boardSkinDataList,
          &SkinDataManager::effectSkinDataList}) {
        for (const SkinData& skin : *list) {
            ASSERT_NE(skin.skinSpriteImage, nullptr) << skin.s_skinFileName;
            ASSERT_NE(skin.skinInGameSpriteImage, nullptr) << skin.s_skinFileName;
            // Free skins show no price icon; the others show the icon of their currency.
            if (skin.i_skinPurchaseCashType == 0) {
                EXPECT_EQ(skin.unPurchaseCashImage, nullptr) << skin.s_skinFileName;
            } else {
                ASSERT_NE(skin.unPurchaseCashImage, nullptr) << skin.s_skinFileName;
                // The cash type doubles as the index into cashSprite, so a skin of type 1 must
                // show the picture named in cashSprite[1].
                EXPECT_EQ(
                    skin.unPurchaseCashImage->Name(),
                    manager->cashSprite[static_cast<std::size_t>(skin.i_skinPurchaseCashType)]);
            }
        }
    }
    const SkinData& board = SkinDataManager::boardSkinDataList[0];
    EXPECT_EQ(board.skinInGameSpriteImage->Name(), "boards/" + board.s_skinFileName);
}

}  // namespace
