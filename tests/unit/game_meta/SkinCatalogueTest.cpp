/*
 * Tests the skin catalogues from CSV rows to owned and selected skins. SkinDataManager holds three
 * static lists (bricks, boards, effects) built by LoadCatalogues, while purchases, selection and
 * progress live in the preference store and are read back on the next load. Many tests therefore
 * change a skin, look at the raw store entries, then rebuild the lists and check that the state
 * returned. The later tests add the buying flow with its popup, colour parsing and the badge for
 * new skins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaFixture.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "meta/SkinData.h"
#include "meta/SkinDataManager.h"

namespace {

// The rows hold awkward values on purpose: 2.9 and -1.7 show how the bonus is cut to whole
// numbers, and PlayCount2048 differs from a known kind only in its capital P. The five Lv columns
// occur in this table alone.
constexpr const char* kBricks =
    "SkinType,Number,FileName,HexCode,Title,Subtitle,UnlockCondition,AchieveType,UnlockValue,"
    "PurchaseCashType,Price,GoldBuffValue,Lv10,Lv11,Lv12,Lv13,Lv14\n"
    "0,0,brick_a,#FF0000,A,a,first,none,0,0,0,2.9,10,15,20,30,50\n"
    "0,1,brick_b,#00FF00,B,b,ten games,playCount2048,10,2,100,1.5,1,2,3,4,5\n"
    "0,2,brick_c,#0000FF,C,c,bad kind,PlayCount2048,5,1,500,-1.7,0,0,0,0,0\n";
// PurchaseCashType 1 charges gold and 2 charges rubies, so board_b costs 1000 gold and brick_b 100
// rubies. The second colour uses the short three-digit form.
constexpr const char* kBoards =
    "SkinType,Number,FileName,HexCode,Title,Subtitle,UnlockCondition,AchieveType,UnlockValue,"
    "PurchaseCashType,Price,GoldBuffValue\n"
    "1,0,board_a,#336699,A,a,first,none,0,0,0,3.2\n"
    "1,1,board_b,#ABC,B,b,merges,totalBrickMergeCount,3,1,1000,4.0\n";
constexpr const char* kEffects =
    "SkinType,Number,FileName,HexCode,Title,Subtitle,UnlockCondition,AchieveType,UnlockValue,"
    "PurchaseCashType,Price,GoldBuffValue\n"
    "2,0,fx_a,#FFFFFF,A,a,first,none,0,0,0,1.99\n"
    "2,1,fx_b,#000000,B,b,one building,questProgressValue,1,2,50,2.0\n";

// The lists are static and outlive a single test object, so each test calls Load for its own
// content. Restart builds them again: a reference to a skin taken before it must not be used after
// it.
class SkinCatalogueTest : public MetaTest {
  protected:
    void Load() { SkinDataManager::LoadCatalogues(Rows(kBricks), Rows(kBoards), Rows(kEffects)); }
    // An app restart: the catalogues are built again from the same store.
    void Restart() {
        // Only the store survives this reset, so whatever a test sees after a restart was read
        // from stored entries.
        SkinDataManager::ResetForTests();
        Load();
    }
    // Returned by reference, so that tests change the manager's own skins and can compare their
    // addresses with the selected pointers.
    static std::vector<SkinData>& Bricks() { return SkinDataManager::brickSkinDataList; }
    static std::vector<SkinData>& Boards() { return SkinDataManager::boardSkinDataList; }
    static std::vector<SkinData>& Effects() { return SkinDataManager::effectSkinDataList; }
};

TEST_F(SkinCatalogueTest, RowsBecomeSkinsInFileOrderWithTheirColumns) {
    Load();
    ASSERT_EQ(Bricks().size(), 3u);
    const SkinData& b = Bricks()[1];
    EXPECT_EQ(b.s_skinFileName, "brick_b");
    EXPECT_EQ(b.e_achieveType, e_AchieveType::playCount2048);
    EXPECT_EQ(b.i_skinUnlockValue, 10);
    EXPECT_EQ(b.i_skinPurchaseCashType, 2);
    EXPECT_EQ(b.i_skinPrice, 100);
    EXPECT_FLOAT_EQ(b.f_skinBuffValue, 1.5f);
    EXPECT_EQ(b.i_progressRewardArray, (std::array<int, 5>{1, 2, 3, 4, 5}));
    // A kind name matched without its exact case is no kind at all.
    EXPECT_EQ(Bricks()[2].e_achieveType, e_AchieveType::none);
    // Only brick skins carry progress rewards.
    EXPECT_EQ(Boards()[1].i_progressRewardArray, (std::array<int, 5>{}));
    // 3 bricks + 2 boards + 2 effects.
    EXPECT_EQ(SkinDataManager::GetTotalSkinNumber(), 7);
    EXPECT_EQ(SkinDataManager::GetBoardSkinIndexByName("board_b"), 1);
    // An unknown name gives -1, which must not be used as an index.
    EXPECT_EQ(SkinDataManager::GetEffectSkinIndexByName("fx_missing"), -1);
}

TEST_F(SkinCatalogueTest, FreshInstallOwnsAndSelectsTheFirstSkinOfEachKind) {
    Load();
    // Before the first launch nothing is selected: the first skin stands in.
    EXPECT_EQ(SkinDataManager::selectedBrickData, &Bricks()[0]);
    // Standing in is not owning: the skin has no purchase entry yet, and the bonus stays at 0.
    EXPECT_FALSE(Bricks()[0].GetSkinPurchaseValue());
    EXPECT_EQ(SkinDataManager::GetTotalSkinBonus(), 0);

    SkinDataManager::SetFirstSkinPurchasedAndSelected();
    // The lists are passed as pointers because an initializer list can't hold references, and
    // copies would leave the manager's own skins unchecked.
    for (std::vector<SkinData>* list : {&Bricks(), &Boards(), &Effects()}) {
        SkinData& first = list->front();
        EXPECT_TRUE(first.GetSkinUnlocked()) << first.s_skinFileName;
        EXPECT_TRUE(first.GetSkinPurchaseValue()) << first.s_skinFileName;
        EXPECT_TRUE(first.GetSkinSelectValue()) << first.s_skinFileName;
        for (std::size_t i = 1; i < list->size(); ++i) {
            EXPECT_FALSE((*list)[i].GetSkinPurchaseValue()) << (*list)[i].s_skinFileName;
            EXPECT_FALSE((*list)[i].GetSkinSelectValue()) << (*list)[i].s_skinFileName;
        }
    }
    // Each state is stored twice: as "True" under a key made of kind and number, and as a word
    // under a key made of the file name. Code that changes one has to change the other, since the
    // getters and the loader don't read the same entry.
    EXPECT_EQ(store.GetString("0_SKIN_PURCHASE_VALUE_0"), "True");
    EXPECT_EQ(store.GetString("brick_a_purchased_key"), "Purchased");
    EXPECT_EQ(store.GetString("2_SKIN_SELECTE_VALUE_0"), "True");
    EXPECT_EQ(store.GetString("fx_a_selected_key"), "Selected");
    // 2.9 + 3.2 + 1.99, each truncated: 2 + 3 + 1.
    EXPECT_EQ(SkinDataManager::GetTotalSkinBonus(), 6);
    EXPECT_EQ(SkinDataManager::GetPossessedSkinNumber(), 3);

    Restart();
    EXPECT_EQ(SkinDataManager::selectedBoardData, &Boards()[0]);
    // Reads the field and not the getter, to show that loading itself filled it.
    EXPECT_TRUE(Boards()[0].b_skinPurchased);
    EXPECT_EQ(SkinDataManager::GetSelectedEffectSkinName(), "fx_a");
}

TEST_F(SkinCatalogueTest, GoldBonusTruncatesEachBoughtSkinTowardsZero) {
    Load();
    SkinDataManager::SetPurchased(Bricks(), 0);  // 2.9 -> 2
    SkinDataManager::SetPurchased(Bricks(), 2);  // -1.7 -> -1
    SkinDataManager::SetPurchased(Boards(), 1);  // 4.0 -> 4
    // 2 - 1 + 4 = 5. Rounding down instead would turn -1.7 into -2 and give 4.
    EXPECT_EQ(SkinDataManager::GetTotalSkinBonus(), 5);
}

TEST_F(SkinCatalogueTest, SelectingASkinClearsItsKindAndLeavesTheOthers) {
    Load();
    SkinDataManager::SetFirstSkinPurchasedAndSelected();
    SkinDataManager::SetPurchased(Bricks(), 1);

    SkinDataManager::ProcessSelectNewRow(Bricks()[1], nullptr);

    // Compares addresses: the selection points into the catalogue list and isn't a copy of the
    // skin.
    EXPECT_EQ(SkinDataManager::ReturnSelectedBrickSkinData(), &Bricks()[1]);
    EXPECT_FALSE(Bricks()[0].GetSkinSelectValue());
    EXPECT_TRUE(Bricks()[1].GetSkinSelectValue());
    EXPECT_FALSE(Bricks()[2].GetSkinSelectValue());
    // The unselected text is the translation of "Unselected": anything but "Selected".
    EXPECT_NE(store.GetString("brick_a_selected_key"), "Selected");
    EXPECT_EQ(store.GetString("brick_b_selected_key"), "Selected");
    // Selection is exclusive within one kind only, so the first board and the first effect chosen
    // above stay selected.
    EXPECT_TRUE(Boards()[0].GetSkinSelectValue());
    EXPECT_TRUE(Effects()[0].GetSkinSelectValue());
    EXPECT_EQ(SkinDataManager::selectedBoardData, &Boards()[0]);

    Restart();
    // The choice comes back because it was written to the store, not just held in the pointer.
    EXPECT_EQ(SkinDataManager::ReturnSelectedBrickSkinData(), &Bricks()[1]);
    EXPECT_FALSE(Bricks()[0].b_skinSelected);
}

TEST_F(SkinCatalogueTest, FlagTextsReadWithoutCaseAndOnlySelectedRecordSelects) {
    Load();
    struct Case {
        const char* stored;
        bool reads;
    };
    for (const Case& c : {Case{"True", true}, Case{"TRUE", true}, Case{"true", true},
                          Case{"False", false}, Case{"yes", false}, Case{"", false}}) {
        // This is the entry made of kind and number, which the getter reads afresh on each call;
        // no restart is needed.
        store.SetString(Bricks()[1].SelectKey(), c.stored);
        EXPECT_EQ(Bricks()[1].GetSkinSelectValue(), c.reads) << c.stored;
        // Has to follow the getter call, which copies the stored answer into this field.
        EXPECT_EQ(Bricks()[1].b_skinSelected, c.reads) << c.stored;
    }
    // At load the catalogue's own record decides, and only the exact word "Selected" selects.
    for (const Case& c : {Case{"Selected", true}, Case{"selected", false},
                          Case{"Unselected", false}, Case{"none", false}}) {
        store.SetString("brick_c_selected_key", c.stored);
        // The entry made of the file name counts only at load, so each case needs a restart to
        // take effect.
        Restart();
        EXPECT_EQ(Bricks()[2].b_skinSelected, c.reads) << c.stored;
        // When the text doesn't select brick_c, no brick is selected and the pointer falls back to
        // the first one. The addresses are taken after the restart, from the rebuilt list.
        EXPECT_EQ(SkinDataManager::selectedBrickData, c.reads ? &Bricks()[2] : &Bricks()[0])
            << c.stored;
    }
}

TEST_F(SkinCatalogueTest, PurchaseRecordMarksTheSkinBoughtAtLoad) {
    // Written before Load, because the record is looked at while the catalogues are built.
    store.SetString("board_b_purchased_key", "Purchased");
    Load();
    EXPECT_TRUE(Boards()[1].b_skinPurchased);
    // Loading also fills in the second entry, so both ways of asking agree afterwards.
    EXPECT_EQ(store.GetString("1_SKIN_PURCHASE_VALUE_1"), "True");
    EXPECT_FALSE(Boards()[0].b_skinPurchased);
}

TEST_F(SkinCatalogueTest, BrickProgressStartsAtSixAndOnlyRises) {
    Load();
    SkinData& skin = Bricks()[0];
    // 6 is the answer while the store has no progress for the skin.
    EXPECT_EQ(skin.GetSelectedSkinProgressValue(), 6);
    // The starting value doesn't count as a rise, so a new skin reports nothing.
    EXPECT_FALSE(skin.GetProgressValueAdded());

    skin.SetSelectedSkinProgressValue(9);
    // Lower than the 9 already stored, so it is ignored.
    skin.SetSelectedSkinProgressValue(7);
    EXPECT_EQ(skin.GetSelectedSkinProgressValue(), 9);
    EXPECT_EQ(store.GetInt("0_SKIN_PROGRESS_VALUE_brick_a"), 9);

    // A rise is reported once, then remembered as shown.
    EXPECT_TRUE(skin.GetProgressValueAdded());
    // The question itself stores the value as shown, so asking has a side effect: a second call
    // with the same progress answers false. Only the step from 9 to 11 makes it true again.
    EXPECT_EQ(store.GetInt("brick_a_LastProgressValue_"), 9);
    EXPECT_FALSE(skin.GetProgressValueAdded());
    skin.SetSelectedSkinProgressValue(11);
    EXPECT_TRUE(skin.GetProgressValueAdded());
    // Progress belongs to its skin only.
    EXPECT_EQ(Bricks()[1].GetSelectedSkinProgressValue(), 6);
}

// Extends the catalogue fixture with what a refused purchase needs: a canvas, a popup canvas below
// it and a registered popup for the missing rubies.
class SkinPurchaseTest : public SkinCatalogueTest {
  protected:
    void SetUp() override {
        SkinCatalogueTest::SetUp();
        // Registrations and popup state are static, so leftovers from an earlier test are cleared
        // before this one adds its own.
        engine::ui::PopupManager::ClearRegistrations();
        engine::ui::PopupManager::ResetState();
        engine::GameObject& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& popups = scene->CreateObject("PopupCanvas", &canvas.GetTransform());
        popups.AddComponent<engine::ui::PopupCanvas>();
        // The factory makes a bare panel under the given parent, as the tests ask only whether the
        // popup is visible. The return type is spelled out because a lambda would otherwise deduce
        // a value, not a reference.
        engine::ui::PopupManager::Register(
            "Popup - NotEnoughRuby",
            [](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& {
                return s.CreateObject("Panel", parent);
            });
        Load();
    }
    void TearDown() override {
        // Done before the base TearDown, which destroys the engine together with the scene that
        // the panels live in.
        engine::ui::PopupManager::ResetState();
        engine::ui::PopupManager::ClearRegistrations();
        SkinCatalogueTest::TearDown();
    }
};

TEST_F(SkinPurchaseTest, AShortBalanceChangesNothingAndSaysSo) {
    // One ruby short of the price of 100, the closest balance that must still be refused.
    StatisticsData::AddRuby(e_CashGainType::purchase, 99);
    SkinData& rubySkin = Bricks()[1];  // 100 rubies

    EXPECT_FALSE(SkinDataManager::TryToPurchaseSkin(rubySkin));

    EXPECT_TRUE(engine::ui::PopupManager::IsVisible("Popup - NotEnoughRuby"));
    EXPECT_EQ(StatisticsData::GetCurrentRuby(), 99);
    EXPECT_FALSE(rubySkin.GetSkinPurchaseValue());
    // The fallback text comes back, so the refused purchase left no record in the store.
    EXPECT_EQ(store.GetString("brick_b_purchased_key", "none"), "none");
    EXPECT_EQ(StatisticsData::GetTotalPurchasedBrickSkinCount(), 0);
}

TEST_F(SkinPurchaseTest, EnoughOfTheRightCurrencyBuysTheSkin) {
    // Both balances exceed their price, so a charge to the wrong currency would show up: 1200 -
    // 1000 leaves 200 gold and 150 - 50 leaves 100 rubies.
    StatisticsData::AddGold(e_CashGainType::purchase, 1200);
    StatisticsData::AddRuby(e_CashGainType::purchase, 150);
    // board_b costs 1000 gold, fx_b 50 rubies.
    EXPECT_TRUE(SkinDataManager::TryToPurchaseSkin(Boards()[1]));
    EXPECT_EQ(StatisticsData::GetCurrentGold(), 200);
    // Buying with gold leaves the rubies alone; the next purchase checks the reverse.
    EXPECT_EQ(StatisticsData::GetCurrentRuby(), 150);
    EXPECT_TRUE(SkinDataManager::TryToPurchaseSkin(Effects()[1]));
    EXPECT_EQ(StatisticsData::GetCurrentGold(), 200);
    EXPECT_EQ(StatisticsData::GetCurrentRuby(), 100);

    EXPECT_TRUE(Boards()[1].GetSkinPurchaseValue());
    EXPECT_EQ(store.GetString("board_b_purchased_key"), "Purchased");
    EXPECT_EQ(StatisticsData::GetTotalPurchasedBoardSkinCount(), 1);
    EXPECT_EQ(StatisticsData::GetTotalPurchasedEffectkinCount(), 1);
    EXPECT_EQ(StatisticsData::GetTotalPurchasedBrickSkinCount(), 0);
    EXPECT_FALSE(engine::ui::PopupManager::IsVisible("Popup - NotEnoughRuby"));
    // Only the two bought skins count: 4 from board_b and 2 from fx_b.
    EXPECT_EQ(SkinDataManager::GetTotalSkinBonus(), 6);
}

TEST_F(SkinCatalogueTest, BoardColourIsTheSelectedBoardsHtmlColour) {
    Load();
    // No board was chosen in this test, so the first one stands in and its #336699 is expected.
    engine::Color c = SkinDataManager::GetSelectedBoardInGameSkinRGBValue();
    EXPECT_NEAR(c.r, 0x33 / 255.0f, 1e-6);
    EXPECT_NEAR(c.g, 0x66 / 255.0f, 1e-6);
    EXPECT_NEAR(c.b, 0x99 / 255.0f, 1e-6);

    struct Case {
        const char* text;
        engine::Color expected;
    };
    // Three digits are doubled one by one (A becomes AA), the leading # may be left out, and a
    // fourth pair is the alpha: 80 gives 128 / 255. Text that can't be parsed, such as one with a
    // G, yields opaque white.
    for (const Case& k : {Case{"#ABC", {0xAA / 255.0f, 0xBB / 255.0f, 0xCC / 255.0f, 1.0f}},
                          Case{"FF000080", {1.0f, 0.0f, 0.0f, 0x80 / 255.0f}},
                          Case{"#12345G", {1, 1, 1, 1}}, Case{"", {1, 1, 1, 1}}}) {
        engine::Color got = SkinDataManager::ParseHtmlColor(k.text);
        EXPECT_NEAR(got.r, k.expected.r, 1e-6) << k.text;
        EXPECT_NEAR(got.g, k.expected.g, 1e-6) << k.text;
        EXPECT_NEAR(got.b, k.expected.b, 1e-6) << k.text;
        EXPECT_NEAR(got.a, k.expected.a, 1e-6) << k.text;
    }
    // Rejected text is also logged, so a bad colour in a catalogue can be traced even though white
    // is shown.
    EXPECT_TRUE(Logged("not an HTML colour"));
}

}  // namespace

namespace {

// Follows the badge through three ticks of a one-second timer: hidden with nothing new, lit after
// an unlock, hidden again after the count is reset. The colour changes on a tick and not at the
// moment the count changes.
TEST_F(SkinCatalogueTest, TheNewSkinBadgeLightsOncePerSecondWhileSkinsWait) {
    Load();
    engine::GameObject& lobby = scene->CreateObject("SkinDataManager");
    SkinDataManager& manager = lobby.AddComponent<SkinDataManager>();
    engine::GameObject& badge = scene->CreateObject("NewSkinIcon");
    engine::ui::Image& image = badge.AddComponent<engine::ui::Image>();
    manager.newSkinIconImage = engine::Ref<engine::ui::Image>(image);
    // Starts fully visible, so the zero alpha checked next must come from the manager.
    image.SetColor({1, 1, 1, 1});

    // Passes the first tick at 1 s.
    Run(1.1f);
    EXPECT_EQ(image.GetColor().a, 0.0f);

    StatisticsData::AddUnlockedskinCount();
    // Simulated time is now 1.6 s, between two ticks, so the unlock has no effect yet.
    Run(0.5f);
    EXPECT_EQ(image.GetColor().a, 0.0f);  // not before the next tick
    // At 2.2 s the second tick has passed and the badge is lit.
    Run(0.6f);
    EXPECT_EQ(image.GetColor(), SkinDataManager::kNewSkinBadgeColor);

    StatisticsData::ResetUnlockedskinCount();
    // At 3.2 s the third tick has seen the count back at zero.
    Run(1.0f);
    EXPECT_EQ(image.GetColor().a, 0.0f);
}

}  // namespace
