/*
 * Turns a table row into a skin record and keeps that skin's flags and levels in the preference
 * store. Getters read the key and refresh the cached field, setters write key and field together,
 * so the store stays the authority over any cached copy. Keys are built from type, number and file
 * name, which therefore have to be filled in before a getter or setter runs.
 */
#include "meta/SkinData.h"

#include <algorithm>
#include <cctype>

#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/CSVReader.h"
#include "core/ExtentionMethod.h"
#include "engine/storage/PreferenceStore.h"

namespace {

std::string Lower(std::string text) {
    // The unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A key that was never written reads as "False", so a new skin starts locked, not bought and not
// selected.
bool ReadFlag(const std::string& key) {
    return SkinData::ParseBool(CPrefs::Store().GetString(key, SkinData::BoolText(false)));
}

void WriteFlag(const std::string& key, bool value) {
    CPrefs::Store().SetString(key, SkinData::BoolText(value));
}

}  // namespace

SkinData SkinData::FromRow(const CSVRow& row) {
    SkinData skin;
    skin.i_skinType = row.GetInt(CDefine::SKIN_TYPE);
    skin.i_skinNumber = row.GetInt(CDefine::SKIN_NUMBER);
    skin.s_skinFileName = row.GetString(CDefine::SKIN_FILENAME);
    skin.s_skinHexCode = row.GetString(CDefine::SKIN_HEXCODE);
    skin.s_skinTitle = row.GetString(CDefine::SKIN_TITLE);
    skin.s_skinSubtitle = row.GetString(CDefine::SKIN_SUBTITLE);
    skin.s_skinUnlockCondition = row.GetString(CDefine::UNLOCK_CONDITION);
    skin.e_achieveType =
        ExtentionMethod::ToEnum<e_AchieveType>(row.GetString(CDefine::ACHIEVE_TYPE));
    skin.i_skinUnlockValue = row.GetInt(CDefine::UNLOCK_VALUE);
    skin.i_skinPurchaseCashType = row.GetInt(CDefine::SKIN_CASH_TYPE);
    skin.i_skinPrice = row.GetInt(CDefine::SKIN_PRICE);
    skin.f_skinBuffValue = row.GetFloat(CDefine::SKIN_GOLD_BUFF_VALUE);
    // Only brick rows are asked for level columns: i = 0 reads Lv10 and i = 4 reads Lv14. Other
    // kinds keep their zeros.
    if (skin.SkinType() == e_SkinType::brick) {
        for (int i = 0; i < 5; ++i) {
            // Missing level columns simply pay nothing.
            const CSVValue* cell = row.Find("Lv" + std::to_string(10 + i));
            skin.i_progressRewardArray[i] = cell ? cell->ToInt() : 0;
        }
    }
    // Called for their side effect of filling the cached fields from the store. They have to
    // follow the type, number and file name above, because the keys are made from those.
    skin.GetSkinUnlocked();
    skin.GetSkinPurchaseValue();
    skin.GetSkinSelectValue();
    skin.GetSelectedSkinProgressValue();
    skin.GetLastProgressValue();
    return skin;
}

bool SkinData::GetSkinUnlocked() {
    b_skinUnlocked = ReadFlag(UnlockKey());
    return b_skinUnlocked;
}

void SkinData::SetSkinUnlocked() {
    WriteFlag(UnlockKey(), true);
    b_skinUnlocked = true;
}

bool SkinData::GetSkinPurchaseValue() {
    b_skinPurchased = ReadFlag(PurchaseKey());
    return b_skinPurchased;
}

void SkinData::SetSkinPurchased() {
    WriteFlag(PurchaseKey(), true);
    b_skinPurchased = true;
}

bool SkinData::GetSkinSelectValue() {
    b_skinSelected = ReadFlag(SelectKey());
    return b_skinSelected;
}

void SkinData::SetSkinSelected() {
    WriteFlag(SelectKey(), true);
    b_skinSelected = true;
}

void SkinData::SetSkinIsntSelected() {
    WriteFlag(SelectKey(), false);
    b_skinSelected = false;
}

int SkinData::GetSelectedSkinProgressValue() {
    i_selectedSkinProgressLevel = CPrefs::Store().GetInt(ProgressKey(), kDefaultProgressLevel);
    return i_selectedSkinProgressLevel;
}

void SkinData::SetSelectedSkinProgressValue(int i_buildingLevelValue) {
    // Compares with the stored level, not the cached one, so the level can only rise: with 9
    // stored, 8 or 9 changes nothing and 10 is written.
    if (i_buildingLevelValue <= GetSelectedSkinProgressValue()) return;
    CPrefs::Store().SetInt(ProgressKey(), i_buildingLevelValue);
    i_selectedSkinProgressLevel = i_buildingLevelValue;
}

bool SkinData::GetProgressValueAdded() {
    int progress = GetSelectedSkinProgressValue();
    // The call uses up the rise: with progress 9 and last shown 7 it stores 9 and returns true,
    // and the next call compares 9 with 9 and returns false.
    if (GetLastProgressValue() >= progress) return false;
    SetProgressValue(progress);
    return true;
}

void SkinData::SetProgressValue(int i_level) {
    CPrefs::Store().SetInt(LastProgressKey(), i_level);
    i_lastProgressValue = i_level;
}

int SkinData::GetLastProgressValue() {
    i_lastProgressValue = CPrefs::Store().GetInt(LastProgressKey(), kDefaultProgressLevel);
    return i_lastProgressValue;
}

std::string SkinData::UnlockKey() const {
    return std::to_string(i_skinType) + CDefine::SKIN_UNLOCK_VALUE + std::to_string(i_skinNumber);
}

std::string SkinData::PurchaseKey() const {
    return std::to_string(i_skinType) + CDefine::SKIN_PURCHASE_VALUE + std::to_string(i_skinNumber);
}

std::string SkinData::SelectKey() const {
    return std::to_string(i_skinType) + CDefine::SKIN_SELECTE_VALUE + std::to_string(i_skinNumber);
}

std::string SkinData::ProgressKey() const {
    // Uses the file name where the three flag keys use the number, so renumbering a table row
    // changes its flag keys but not its progress key.
    return std::to_string(i_skinType) + CDefine::SKIN_PROGRESS_VALUE + s_skinFileName;
}

std::string SkinData::LastProgressKey() const {
    return s_skinFileName + CDefine::LAST_PROGRESS_VALUE;
}

std::string SkinData::PurchasedRecordKey() const {
    return s_skinFileName + CDefine::PURCHASED_KEY;
}

std::string SkinData::SelectedRecordKey() const {
    return s_skinFileName + CDefine::SELECTED_KEY;
}

bool SkinData::ParseBool(const std::string& text) {
    return Lower(text) == "true";
}

const char* SkinData::BoolText(bool value) {
    return value ? "True" : "False";
}
