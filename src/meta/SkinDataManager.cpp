/*
 * Builds the brick, board and effect catalogues from their tables, tracks the selected skin of
 * each kind, and handles buying, selecting and picture lookup. Purchase and selection are stored
 * twice, under the catalogue's record keys and the skin's own flag keys, and loading lets the
 * records set the flags, so both have to be written together. The selected pointers point into the
 * catalogue vectors, so those must not grow or be rebuilt without setting the pointers again.
 * InitSkinData loads tables and pictures, while EnsureLoaded reads the tables alone for callers
 * that come first.
 */
#include "meta/SkinDataManager.h"

#include <cmath>

#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/CashDataManager.h"
#include "core/LanguageManager.h"
#include "core/StatisticsData.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/PopupManager.h"
#include "engine/util/Log.h"

namespace {

constexpr const char* kNotEnoughRubyPopup = "Popup - NotEnoughRuby";
constexpr const char* kBrickAtlasFolder = "bricks";

// Set by LoadCatalogues even when the tables turn out empty, so EnsureLoaded does not read them
// again on each call.
bool s_loaded = false;

// Position of a skin in its catalogue, found by identity; -1 when it is not in the list.
int IndexOf(const std::vector<SkinData>& list, const SkinData& skin) {
    // Compares addresses, not contents: a copy of a catalogue record is not found here, so callers
    // that accept copies fall back to IndexByName.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (&list[i] == &skin) return static_cast<int>(i);
    }
    return -1;
}

bool ValidIndex(const std::vector<SkinData>& list, int index, const char* what) {
    if (index >= 0 && index < static_cast<int>(list.size())) return true;
    engine::log::Warn("skins: {} of skin {} outside a catalogue of {}", what, index, list.size());
    return false;
}

std::vector<SkinData> BuildCatalogue(const std::vector<CSVRow>& rows, const char* table) {
    std::vector<SkinData> list;
    list.reserve(rows.size());
    engine::PreferenceStore& store = CPrefs::Store();
    for (const CSVRow& row : rows) {
        SkinData skin = SkinData::FromRow(row);
        // The row is kept all the same: one with Number 7 at position 3 is stored at index 3,
        // while its flag keys use the 7.
        if (skin.i_skinNumber != static_cast<int>(list.size())) {
            // Lists are indexed by position; a "Number" out of step is a content fault.
            engine::log::Warn("skins: {} row {} has Number {}", table, list.size(),
                              skin.i_skinNumber);
        }
        // The purchase record can only add. Without it the bought flag stays as FromRow read it,
        // so a skin whose own flag says bought remains bought.
        if (store.GetString(skin.PurchasedRecordKey(), CDefine::SKIN_NONE) ==
            CDefine::SKIN_PURCHASED) {
            skin.SetSkinPurchased();
        }
        // Selection is settled in both directions: without a selected record the skin's own flag
        // is written back to false. Loading a catalogue therefore also writes to the store.
        if (store.GetString(skin.SelectedRecordKey(), CDefine::SKIN_NONE) ==
            CDefine::SKIN_SELECTED) {
            skin.SetSkinSelected();
        } else {
            skin.SetSkinIsntSelected();
        }
        list.push_back(std::move(skin));
    }
    if (list.empty()) engine::log::Error("skins: table {} has no skins", table);
    return list;
}

// The first match wins if two skins share a file name; -1 means no match.
int IndexByName(const std::vector<SkinData>& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].s_skinFileName == name) return static_cast<int>(i);
    }
    return -1;
}

// Gives 0 to 15, for example 11 for 'b' or 'B', and -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// ---- SkinSpriteAtlas ----

std::string SkinSpriteAtlas::SpriteName(std::string_view sprite) const {
    // With no folder the sprite name is used as it stands; folder "bricks/wood" and sprite
    // "wood_04_16" give "bricks/wood/wood_04_16".
    if (folder.empty()) return std::string(sprite);
    std::string path = folder;
    path += '/';
    path += sprite;
    return path;
}

engine::SpritePtr SkinSpriteAtlas::GetSprite(std::string_view sprite) const {
    return engine::SpriteLibrary::Get(SpriteName(sprite));
}

// ---- Loading ----

void SkinDataManager::InitSkinData() {
    brickOriginSkinDataSetList = CSVReader::Read(CDefine::BRICK_SKIN_DATA);
    boardOriginSkinDataSetList = CSVReader::Read(CDefine::BOARD_SKIN_DATA);
    effectOriginSkinDataSetList = CSVReader::Read(CDefine::EFFECT_SKIN_DATA);
    // The arguments are the member lists themselves, so LoadCatalogues assigns each one to itself,
    // which std::vector copy assignment allows.
    LoadCatalogues(brickOriginSkinDataSetList, boardOriginSkinDataSetList,
                   effectOriginSkinDataSetList);
    // Atlases have to exist before pictures are attached, because a brick picture is looked up
    // through the atlas named after its skin. An array that already has entries is kept.
    if (brickSAtlasArray.empty()) FillDefaultBrickAtlases();
    for (std::vector<SkinData>* list :
         {&brickSkinDataList, &boardSkinDataList, &effectSkinDataList})
        for (SkinData& skin : *list)
            AttachPictures(skin);
}

// Replacing the lists destroys the old records, so pointers and references into them become
// invalid. The selected pointers are taken again only after the new lists are in place. Pictures
// are not attached here.
void SkinDataManager::LoadCatalogues(const std::vector<CSVRow>& brickRows,
                                     const std::vector<CSVRow>& boardRows,
                                     const std::vector<CSVRow>& effectRows) {
    brickOriginSkinDataSetList = brickRows;
    boardOriginSkinDataSetList = boardRows;
    effectOriginSkinDataSetList = effectRows;
    brickSkinDataList = BuildCatalogue(brickRows, CDefine::BRICK_SKIN_DATA);
    boardSkinDataList = BuildCatalogue(boardRows, CDefine::BOARD_SKIN_DATA);
    effectSkinDataList = BuildCatalogue(effectRows, CDefine::EFFECT_SKIN_DATA);
    selectedBrickData = GetSelectedSkinData(brickSkinDataList);
    selectedBoardData = GetSelectedSkinData(boardSkinDataList);
    selectedEffectData = GetSelectedSkinData(effectSkinDataList);
    s_loaded = true;
}

bool SkinDataManager::IsLoaded() {
    return s_loaded;
}

// Brings in flags and selection but no pictures, so the picture fields of the records stay empty
// until InitSkinData runs.
void SkinDataManager::EnsureLoaded() {
    if (s_loaded) return;
    engine::log::Info("skins: catalogue read on first use (no app-wide manager loaded it)");
    LoadCatalogues(CSVReader::Read(CDefine::BRICK_SKIN_DATA),
                   CSVReader::Read(CDefine::BOARD_SKIN_DATA),
                   CSVReader::Read(CDefine::EFFECT_SKIN_DATA));
}

// Adds one atlas per brick skin, named after its file so that GetIndexNumberByArrayName can find
// it. It appends, so callers first check that the array is empty; otherwise the entries would
// double.
void SkinDataManager::FillDefaultBrickAtlases() {
    for (const SkinData& skin : brickSkinDataList) {
        brickSAtlasArray.push_back(
            {skin.s_skinFileName, std::string(kBrickAtlasFolder) + "/" + skin.s_skinFileName});
    }
}

void SkinDataManager::AttachPictures(SkinData& skin) {
    // The list picture has to be set first, since the in-game lookup on the next line reuses it
    // for brick and effect skins. Level 4 picks the brick of value 1 << 4 = 16.
    skin.skinSpriteImage = ReturnSpriteImageBySkinData(skin, 4);
    skin.skinInGameSpriteImage = ReturnInGameSpriteImageBySkinData(skin, 4);
    int cash = skin.i_skinPurchaseCashType;
    // A cash type outside cashSprite, or one with an empty name there, leaves the skin without a
    // currency icon.
    bool hasIcon = cash >= 0 && cash < static_cast<int>(cashSprite.size()) &&
                   !cashSprite[static_cast<std::size_t>(cash)].empty();
    skin.unPurchaseCashImage =
        hasIcon ? engine::SpriteLibrary::Get(cashSprite[static_cast<std::size_t>(cash)]) : nullptr;
}

// Makes the first skin of each kind bought and selected and turns the others off, so a later call
// would discard the player's selection. A kind with an empty list is skipped.
void SkinDataManager::SetFirstSkinPurchasedAndSelected() {
    EnsureLoaded();
    SkinData** selected[] = {&selectedBrickData, &selectedBoardData, &selectedEffectData};
    std::vector<SkinData>* lists[] = {&brickSkinDataList, &boardSkinDataList, &effectSkinDataList};
    for (int kind = 0; kind < 3; ++kind) {
        std::vector<SkinData>& list = *lists[kind];
        if (list.empty()) continue;
        // Has to run before the selection changes below: it unlocks the skin selected until now.
        // With no selection stored, that is the front skin, which GetSelectedSkinData falls back
        // to.
        if (SkinData* current = GetSelectedSkinData(list)) current->SetSkinUnlocked();
        SetPurchased(list, 0);
        // Exactly one skin of a kind is selected from the first launch on.
        for (int i = 1; i < static_cast<int>(list.size()); ++i) {
            if (list[static_cast<std::size_t>(i)].GetSkinSelectValue()) SetUnselected(list, i);
        }
        *selected[kind] = SetSelected(list, 0);
    }
}

// ---- Flags ----

void SkinDataManager::SetPurchased(std::vector<SkinData>& list, int index) {
    if (!ValidIndex(list, index, "purchase")) return;
    SkinData& skin = list[static_cast<std::size_t>(index)];
    // Record and flag change together: BuildCatalogue goes by the record at the next load, while
    // the getters read only the flag.
    CPrefs::Store().SetString(skin.PurchasedRecordKey(), CDefine::SKIN_PURCHASED);
    skin.SetSkinPurchased();
}

// Does not turn other skins off. Callers do that first, because GetSelectedSkinData stops at the
// first skin whose flag is set. The returned pointer stays valid only as long as the list is not
// rebuilt.
SkinData* SkinDataManager::SetSelected(std::vector<SkinData>& list, int index) {
    if (!ValidIndex(list, index, "selection")) return nullptr;
    SkinData& skin = list[static_cast<std::size_t>(index)];
    CPrefs::Store().SetString(skin.SelectedRecordKey(), CDefine::SKIN_SELECTED);
    skin.SetSkinSelected();
    return &skin;
}

void SkinDataManager::SetUnselected(std::vector<SkinData>& list, int index) {
    if (!ValidIndex(list, index, "unselection")) return;
    SkinData& skin = list[static_cast<std::size_t>(index)];
    // BuildCatalogue only compares the record with SKIN_SELECTED, so a different text here reads
    // as not selected, whatever the language.
    CPrefs::Store().SetString(skin.SelectedRecordKey(),
                              LanguageManager::GetSpecificWordToTexts(CDefine::SKIN_UNSELECTED));
    skin.SetSkinIsntSelected();
}

void SkinDataManager::TurnoffSelectAllOfSkinRowData(std::vector<SkinData>& list) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        SetUnselected(list, i);
}

// Falls back to the front skin when no flag is set, without storing that as a selection. Null
// comes back only for an empty list.
SkinData* SkinDataManager::GetSelectedSkinData(std::vector<SkinData>& list) {
    if (list.empty()) return nullptr;
    for (SkinData& skin : list) {
        if (skin.GetSkinSelectValue()) return &skin;
    }
    return &list.front();
}

void SkinDataManager::ProcessSelectNewRow(SkinData& skin, engine::Transform* /*contentRoot*/) {
    std::vector<SkinData>& list = GetSkinDataList(skin.SkinType());
    int index = IndexOf(list, skin);
    // The caller may pass a copy. The name then leads to the catalogue's own record, and that
    // record is the one selected and pointed to.
    if (index < 0) index = IndexByName(list, skin.s_skinFileName);
    if (index < 0) {
        engine::log::Warn("skins: \"{}\" is not in its catalogue", skin.s_skinFileName);
        return;
    }
    // Done only once the index is known, so a skin missing from the catalogue leaves the old
    // selection untouched.
    TurnoffSelectAllOfSkinRowData(list);
    SkinData* chosen = SetSelected(list, index);
    switch (skin.SkinType()) {
        case e_SkinType::brick:
            selectedBrickData = chosen;
            break;
        case e_SkinType::board:
            selectedBoardData = chosen;
            break;
        case e_SkinType::effect:
            selectedEffectData = chosen;
            break;
    }
    // The skin screens rebuild their rows from the catalogue when they are shown; the open list
    // under contentRoot refreshes with them.
}

// Only refreshes the cached bought flag from the store; payment and recording happen in
// TryToPurchaseSkin.
void SkinDataManager::ProcessPurchaseNewRow(SkinData& skin, engine::Transform* /*contentRoot*/) {
    skin.GetSkinPurchaseValue();
}

bool SkinDataManager::TryToPurchaseSkin(SkinData& skin) {
    // Gold is spent for the gold cash type and rubies for any other. Payment comes first, so a
    // failed one returns before a flag, record or statistic changes.
    bool paid = skin.i_skinPurchaseCashType == static_cast<int>(e_SkinUnlockCashType::gold)
                    ? CashDataManager::SpendGold(skin.i_skinPrice)
                    : CashDataManager::SpendRuby(skin.i_skinPrice);
    if (!paid) {
        engine::ui::PopupManager::ShowPopup(kNotEnoughRubyPopup, false);
        return false;
    }
    std::vector<SkinData>& list = GetSkinDataList(skin.SkinType());
    int index = IndexOf(list, skin);
    if (index < 0) index = IndexByName(list, skin.s_skinFileName);
    if (index >= 0) {
        // Updates the catalogue's record. If the caller passed a copy, its b_skinPurchased stays
        // old until GetSkinPurchaseValue reads the store again.
        SetPurchased(list, index);
    } else {
        // A copy outside the catalogue still records its purchase under its own keys.
        CPrefs::Store().SetString(skin.PurchasedRecordKey(), CDefine::SKIN_PURCHASED);
        skin.SetSkinPurchased();
    }
    // Counted here and not in SetPurchased, so the skins granted by
    // SetFirstSkinPurchasedAndSelected do not raise these counts.
    switch (skin.SkinType()) {
        case e_SkinType::brick:
            StatisticsData::AddPurchasedBrickSkinCount();
            break;
        case e_SkinType::board:
            StatisticsData::AddPurchasedBoardSkinCount();
            break;
        case e_SkinType::effect:
            StatisticsData::AddPurchasedEffectSkinCount();
            break;
    }
    return true;
}

// ---- Sprites ----

std::string SkinDataManager::ReturnBrickSpriteName(int i_brickValue) {
    EnsureLoaded();
    if (!selectedBrickData) return {};
    return ReturnBrickSpriteName(selectedBrickData->s_skinFileName, i_brickValue);
}

std::string SkinDataManager::ReturnBrickSpriteName(const std::string& fileName, int i_brickValue) {
    int level = CDefine::ReturnBrickLevelInt(i_brickValue);
    // File name "wood", level 4 and value 16 give "bricks/wood/wood_04_16"; the level is padded to
    // two digits. The path matches the folders set by FillDefaultBrickAtlases.
    return fmt::format("{}/{}/{}_{:02d}_{}", kBrickAtlasFolder, fileName, fileName, level,
                       i_brickValue);
}

engine::SpritePtr SkinDataManager::ReturnBrickSpriteImage(int i_brickValue) {
    // Uses the full load, so pictures are attached as well. If EnsureLoaded has already read the
    // tables this is skipped, and the next line supplies the atlases that load left out.
    if (!IsLoaded()) InitSkinData();
    if (brickSAtlasArray.empty()) FillDefaultBrickAtlases();
    if (!selectedBrickData) return nullptr;
    const std::string& fileName = selectedBrickData->s_skinFileName;
    int atlas = GetIndexNumberByArrayName(fileName);
    if (atlas < 0) {
        engine::log::Warn("skins: no brick atlas named \"{}\"", fileName);
        return nullptr;
    }
    int level = CDefine::ReturnBrickLevelInt(i_brickValue);
    return brickSAtlasArray[static_cast<std::size_t>(atlas)].GetSprite(
        fmt::format("{}_{:02d}_{}", fileName, level, i_brickValue));
}

engine::SpritePtr SkinDataManager::ReturnSpriteImageBySkinData(const SkinData& skin,
                                                               int levelValue) {
    switch (skin.SkinType()) {
        case e_SkinType::brick: {
            if (brickSAtlasArray.empty()) FillDefaultBrickAtlases();
            int atlas = GetIndexNumberByArrayName(skin.s_skinFileName);
            if (atlas < 0) return nullptr;
            // Clamped because shifting by a negative or too large count is undefined, and 1 << 30
            // is the largest power of two a 32-bit int holds.
            int value = 1 << std::clamp(levelValue, 0, 30);
            return brickSAtlasArray[static_cast<std::size_t>(atlas)].GetSprite(
                fmt::format("{}_{:02d}_{}", skin.s_skinFileName, levelValue, value));
        }
        case e_SkinType::board:
            // A board has two pictures: the list one carries the suffix "_ui" in boardUIAtlas, the
            // one in play has the bare file name in boardInGameAtlas.
            return boardUIAtlas.GetSprite(skin.s_skinFileName + "_ui");
        case e_SkinType::effect:
            return effectAtlas.GetSprite(skin.s_skinFileName);
    }
    // Reached when the table's type number matches none of the cases, since SkinType() casts it
    // without a check.
    return nullptr;
}

engine::SpritePtr SkinDataManager::ReturnInGameSpriteImageBySkinData(const SkinData& skin,
                                                                     int levelValue) {
    if (skin.SkinType() == e_SkinType::board)
        return boardInGameAtlas.GetSprite(skin.s_skinFileName);
    // Brick and effect skins look the same in play as in the lists, so an attached picture is
    // reused. levelValue counts only when none is attached yet.
    return skin.skinSpriteImage ? skin.skinSpriteImage
                                : ReturnSpriteImageBySkinData(skin, levelValue);
}

engine::SpritePtr SkinDataManager::GetSelectedBoardInGameSkinData() {
    EnsureLoaded();
    if (!selectedBoardData) return nullptr;
    return boardInGameAtlas.GetSprite(selectedBoardData->s_skinFileName);
}

engine::Color SkinDataManager::GetSelectedBoardInGameSkinRGBValue() {
    EnsureLoaded();
    if (!selectedBoardData) return {};
    return ParseHtmlColor(selectedBoardData->s_skinHexCode);
}

std::string SkinDataManager::GetSelectedBoardSkinName() {
    EnsureLoaded();
    return selectedBoardData ? selectedBoardData->s_skinFileName : std::string();
}

std::string SkinDataManager::GetSelectedEffectSkinName() {
    EnsureLoaded();
    return selectedEffectData ? selectedEffectData->s_skinFileName : std::string();
}

std::vector<SkinData>& SkinDataManager::GetSkinDataList(e_SkinType type) {
    switch (type) {
        case e_SkinType::board:
            return boardSkinDataList;
        case e_SkinType::effect:
            return effectSkinDataList;
        case e_SkinType::brick:
            break;
    }
    // Brick skins and type values outside the cases above both end here, so there is a list to
    // return for any input.
    return brickSkinDataList;
}

// ---- Lookups and sums ----

int SkinDataManager::GetIndexNumberByArrayName(std::string_view name) const {
    // The result is a position in brickSAtlasArray, not in the catalogue; the two need not agree
    // when the array was filled in another order.
    for (std::size_t i = 0; i < brickSAtlasArray.size(); ++i) {
        if (brickSAtlasArray[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// This lookup and the ones and sums below do not load the catalogues; before loading they find
// empty lists and give -1 or 0.
int SkinDataManager::GetBrickSkinIndexByName(std::string_view name) {
    return IndexByName(brickSkinDataList, name);
}

int SkinDataManager::GetBoardSkinIndexByName(std::string_view name) {
    return IndexByName(boardSkinDataList, name);
}

int SkinDataManager::GetEffectSkinIndexByName(std::string_view name) {
    return IndexByName(effectSkinDataList, name);
}

int SkinDataManager::GetTotalSkinNumber() {
    return static_cast<int>(brickSkinDataList.size() + boardSkinDataList.size() +
                            effectSkinDataList.size());
}

int SkinDataManager::GetPossessedSkinNumber() {
    int count = 0;
    for (std::vector<SkinData>* list :
         {&brickSkinDataList, &boardSkinDataList, &effectSkinDataList})
        for (SkinData& skin : *list)
            count += skin.GetSkinPurchaseValue() ? 1 : 0;
    return count;
}

// Each value is cut to a whole number before it is added: bought skins with 1.5 and 2.5 give 1 + 2
// = 3, not 4.
int SkinDataManager::GetTotalSkinBonus() {
    int bonus = 0;
    for (std::vector<SkinData>* list :
         {&brickSkinDataList, &boardSkinDataList, &effectSkinDataList})
        for (SkinData& skin : *list)
            if (skin.GetSkinPurchaseValue())
                bonus += static_cast<int>(std::trunc(skin.f_skinBuffValue));
    return bonus;
}

engine::Color SkinDataManager::ParseHtmlColor(std::string_view hex) {
    std::string_view digits = hex;
    if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
    std::vector<int> values;
    for (char c : digits) {
        int d = HexDigit(c);
        if (d < 0) {
            // One bad character empties the list, so the switch below takes its default branch and
            // the text is rejected whole instead of being read in part.
            values.clear();
            break;
        }
        values.push_back(d);
    }
    // Joins two digits into one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
    auto pair = [&](std::size_t i) { return (values[i] * 16 + values[i + 1]) / 255.0f; };
    // A single digit counts as if written twice: "8" is 8 * 17 = 136, the same as "88".
    auto single = [&](std::size_t i) { return (values[i] * 17) / 255.0f; };
    switch (values.size()) {
        case 3:
            return {single(0), single(1), single(2), 1.0f};
        case 6:
            return {pair(0), pair(2), pair(4), 1.0f};
        case 8:
            return {pair(0), pair(2), pair(4), pair(6)};
        default:
            break;
    }
    engine::log::Warn("skins: \"{}\" is not an HTML colour", hex);
    return {};
}

// ---- New-skin badge ----

void SkinDataManager::Update() {
    f_elapsed += engine::Time::DeltaTime();
    if (f_elapsed < 1.0f) return;
    // Keeps the time beyond the full second so the interval does not drift: 1.3 leaves 0.3. A long
    // frame reaching 3.2 refreshes once and leaves 0.2.
    f_elapsed = std::fmod(f_elapsed, 1.0f);
    SetNewSkinIconImage();
}

void SkinDataManager::SetNewSkinIconImage() {
    engine::ui::Image* badge = newSkinIconImage.Get();
    if (!badge) return;
    // The badge is hidden through an alpha of 0; the image itself is not switched off.
    badge->SetColor(StatisticsData::GetUnlockedskinCount() > 0 ? kNewSkinBadgeColor
                                                               : engine::Color{1, 1, 1, 0});
}

// The selected pointers are cleared along with the lists they point into, and s_loaded goes back
// to false so the next use reads the tables again. Stored preferences and brickSAtlasArray are
// left as they are.
void SkinDataManager::ResetForTests() {
    brickOriginSkinDataSetList.clear();
    boardOriginSkinDataSetList.clear();
    effectOriginSkinDataSetList.clear();
    brickSkinDataList.clear();
    boardSkinDataList.clear();
    effectSkinDataList.clear();
    selectedBrickData = nullptr;
    selectedBoardData = nullptr;
    selectedEffectData = nullptr;
    s_loaded = false;
}
