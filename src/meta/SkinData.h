#pragma once

#include <array>
#include <string>

#include "core/CDefineEnums.h"
#include "engine/render/Sprite.h"

class CSVRow;

// One skin of the catalogue: the columns of its table row, its pictures, and the flags it keeps
// in the preference store. The cached flags (b_skinUnlocked, b_skinPurchased, b_skinSelected)
// are copies only: every getter reads its key again and refreshes the copy, every setter writes
// its key at once. A record is owned by its catalogue in SkinDataManager.
//
// Keys of one skin (T its kind as a decimal number, N its "Number", F its "FileName"):
//   T_SKIN_UNLOCK_VALUE_N    "True" / "False"   unlocked
//   T_SKIN_PURCHASE_VALUE_N  "True" / "False"   bought
//   T_SKIN_SELECTE_VALUE_N   "True" / "False"   selected
//   T_SKIN_PROGRESS_VALUE_F  int, default 6     highest brick level reached while worn
//   F_LastProgressValue_     int, default 6     progress level last shown to the player
class SkinData {
  public:
    // The level a brick skin's progress starts from (the 64 brick).
    static constexpr int kDefaultProgressLevel = 6;

    int i_skinType = 0;
    int i_skinNumber = 0;
    std::string s_skinFileName;
    std::string s_skinHexCode;
    std::string s_skinTitle;
    std::string s_skinSubtitle;
    std::string s_skinUnlockCondition;
    e_AchieveType e_achieveType = e_AchieveType::none;
    int i_skinUnlockValue = 0;
    // List picture (skin screens) and picture in play (board skins); set by the catalogue.
    engine::SpritePtr skinSpriteImage;
    engine::SpritePtr skinInGameSpriteImage;
    int i_skinPurchaseCashType = 0;
    // The currency icon of the price.
    engine::SpritePtr unPurchaseCashImage;
    int i_skinPrice = 0;
    float f_skinBuffValue = 0.0f;
    bool b_skinUnlocked = false;
    bool b_skinPurchased = false;
    bool b_skinSelected = false;
    int i_selectedSkinProgressLevel = kDefaultProgressLevel;
    // Rubies for reaching brick levels 10 to 14 with this skin (brick skins only, else zeros).
    std::array<int, 5> i_progressRewardArray{};
    int i_lastProgressValue = kDefaultProgressLevel;

    SkinData() = default;
    // A record from one table row: the columns, and for brick skins Lv10..Lv14. Pictures are
    // left empty (the catalogue looks them up); flags are read from the store.
    static SkinData FromRow(const CSVRow& row);

    // The kind as the enumeration.
    e_SkinType SkinType() const { return static_cast<e_SkinType>(i_skinType); }

    // Reads the unlocked key (refreshing b_skinUnlocked).
    bool GetSkinUnlocked();
    // Writes "True" to the unlocked key. A skin is never locked again.
    void SetSkinUnlocked();
    // Reads the bought key (refreshing b_skinPurchased).
    bool GetSkinPurchaseValue();
    // Writes "True" to the bought key.
    void SetSkinPurchased();
    // Reads the selected key (refreshing b_skinSelected).
    bool GetSkinSelectValue();
    // Writes "True" / "False" to the selected key.
    void SetSkinSelected();
    void SetSkinIsntSelected();

    // The highest brick level reached while this skin was worn (default 6).
    int GetSelectedSkinProgressValue();
    // Raises the stored progress level to i_buildingLevelValue; a lower level changes nothing.
    void SetSelectedSkinProgressValue(int i_buildingLevelValue);
    // True once per rise: when the level last shown is below the progress level, the progress
    // level becomes the level last shown.
    bool GetProgressValueAdded();
    // Stores the level last shown to the player.
    void SetProgressValue(int i_level);
    // The level last shown to the player (default 6).
    int GetLastProgressValue();

    // ---- The keys (exposed for tests and tools) ----
    std::string UnlockKey() const;
    std::string PurchaseKey() const;
    std::string SelectKey() const;
    std::string ProgressKey() const;
    std::string LastProgressKey() const;
    // F + "_purchased_key" and F + "_selected_key": the catalogue's own record of the state.
    std::string PurchasedRecordKey() const;
    std::string SelectedRecordKey() const;

    // "True" / "False" texts, read without regard to case (anything else reads false).
    static bool ParseBool(const std::string& text);
    static const char* BoolText(bool value);
};
