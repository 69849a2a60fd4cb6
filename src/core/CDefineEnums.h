/*
 * Declares a set of int-backed scoped enums and pairs each with an EnumNames specialisation, a
 * constexpr table that lists every member's spelling beside its value. The compiler offers no way
 * to get a member's name from its value, so the tables are written by hand. Adding, renaming or
 * removing a member therefore means editing the enum, its table and the table's element count
 * together. Nothing here runs; the tables are constants built at compile time, and a scoped enum
 * needs a static_cast to become an int or to be made from one.
 */
#pragma once

#include <array>

#include "core/EnumNames.h"

// The game's shared enumerations. Each is stored and compared as its int value; a table cell
// names a member by its exact name (ExtentionMethod::ToEnum). They live at namespace scope so that
// game code writes e_ItemType::Skip, and CDefine repeats them (CDefine::e_ItemType::Skip).

// Currencies.
enum class e_CashType : int {
    // Zero is the neutral member, so a value-initialised e_CashType means no currency rather than
    // gold.
    none = 0,
    gold = 1,
    ruby = 2,
};
// An explicit specialisation has to be declared before anything uses EnumNames for that enum,
// which is why each one directly follows its enum instead of being gathered elsewhere.
template <>
struct EnumNames<e_CashType> {
    // The outer braces open the std::array and the inner ones its built-in array; with a single
    // pair, the first name and value would be taken as the whole inner array and compilation would
    // fail. A static constexpr member is implicitly inline, so many source files can include this
    // header without duplicate definitions.
    static constexpr std::array<EnumMember<e_CashType>, 3> kMembers{{
        {"none", e_CashType::none},
        {"gold", e_CashType::gold},
        {"ruby", e_CashType::ruby},
    }};
};

// Kinds of daily attendance bonus.
enum class e_DailyBonusType : int {
    // There is no neutral member here: zero is already gold. The numbers also differ from the
    // other enums, so a cast between them gives a wrong member: skip is 3 here, while 3 in
    // e_ItemType is Hammer, and gold is 0 here but 1 in e_CashType. Convert member by member.
    gold = 0,
    ruby = 1,
    item_set = 2,
    skip = 3,
    magic = 4,
    hammer = 5,
    skin = 6,
};
template <>
struct EnumNames<e_DailyBonusType> {
    // These spellings are lower case, unlike those of e_ItemType. With exact matching "skip" names
    // a member here but not there, and "Skip" the reverse.
    static constexpr std::array<EnumMember<e_DailyBonusType>, 7> kMembers{{
        {"gold", e_DailyBonusType::gold},
        {"ruby", e_DailyBonusType::ruby},
        {"item_set", e_DailyBonusType::item_set},
        {"skip", e_DailyBonusType::skip},
        {"magic", e_DailyBonusType::magic},
        {"hammer", e_DailyBonusType::hammer},
        {"skin", e_DailyBonusType::skin},
    }};
};

// Which way the loading scene is going.
enum class e_LoadingType : int {
    // Zero is a real direction, so a value-initialised e_LoadingType already means
    // InGameSceneLoading and cannot stand for "not set".
    InGameSceneLoading = 0,
    MainSceneLoading = 1,
};
template <>
struct EnumNames<e_LoadingType> {
    static constexpr std::array<EnumMember<e_LoadingType>, 2> kMembers{{
        {"InGameSceneLoading", e_LoadingType::InGameSceneLoading},
        {"MainSceneLoading", e_LoadingType::MainSceneLoading},
    }};
};

// How currency was gained.
enum class e_CashGainType : int {
    // The values of free and purchase equal those in e_ItemGainType, but building (2) exists only
    // here, so an int taken from this enum does not always name an e_ItemGainType member.
    free = 0,
    purchase = 1,
    building = 2,
};
template <>
struct EnumNames<e_CashGainType> {
    static constexpr std::array<EnumMember<e_CashGainType>, 3> kMembers{{
        {"free", e_CashGainType::free},
        {"purchase", e_CashGainType::purchase},
        {"building", e_CashGainType::building},
    }};
};

// How an item was gained.
enum class e_ItemGainType : int {
    free = 0,
    purchase = 1,
};
template <>
struct EnumNames<e_ItemGainType> {
    static constexpr std::array<EnumMember<e_ItemGainType>, 2> kMembers{{
        {"free", e_ItemGainType::free},
        {"purchase", e_ItemGainType::purchase},
    }};
};

// Consumable items.
enum class e_ItemType : int {
    // Zero means no item. Item_set sits last at 4, after the single items 1 to 3.
    none = 0,
    Skip = 1,
    Magic = 2,
    Hammer = 3,
    Item_set = 4,
};
template <>
struct EnumNames<e_ItemType> {
    // The count must equal the number of entries. Too small a count does not compile, but too
    // large a one does, leaving value-initialised entries at the end that name no member.
    static constexpr std::array<EnumMember<e_ItemType>, 5> kMembers{{
        {"none", e_ItemType::none},
        {"Skip", e_ItemType::Skip},
        {"Magic", e_ItemType::Magic},
        {"Hammer", e_ItemType::Hammer},
        {"Item_set", e_ItemType::Item_set},
    }};
};

// The currency a skin is bought with.
enum class e_SkinUnlockCashType : int {
    // The members and numbers match e_CashType, yet the two are separate types, so the compiler
    // rejects mixing them without a cast. A change to one has to be repeated in the other if they
    // are to stay interchangeable by value.
    none = 0,
    gold = 1,
    ruby = 2,
};
template <>
struct EnumNames<e_SkinUnlockCashType> {
    static constexpr std::array<EnumMember<e_SkinUnlockCashType>, 3> kMembers{{
        {"none", e_SkinUnlockCashType::none},
        {"gold", e_SkinUnlockCashType::gold},
        {"ruby", e_SkinUnlockCashType::ruby},
    }};
};

// Kinds of skin.
enum class e_SkinType : int {
    // The order brick, board, effect is also that of purchasedBrickSkin, purchasedBoardSkin and
    // purchasedEffectSkin in e_AchieveType, at an offset of 29: board is 1, and 29 + 1 = 30 is
    // purchasedBoardSkin.
    brick = 0,
    board = 1,
    effect = 2,
};
template <>
struct EnumNames<e_SkinType> {
    static constexpr std::array<EnumMember<e_SkinType>, 3> kMembers{{
        {"brick", e_SkinType::brick},
        {"board", e_SkinType::board},
        {"effect", e_SkinType::effect},
    }};
};

// What a bought skin adds to a finished game.
enum class e_SkinBuffType : int {
    // Zero means the skin adds nothing, so a value-initialised buff has no effect to apply.
    none = 0,
    bonus_gold = 1,
};
template <>
struct EnumNames<e_SkinBuffType> {
    static constexpr std::array<EnumMember<e_SkinBuffType>, 2> kMembers{{
        {"none", e_SkinBuffType::none},
        {"bonus_gold", e_SkinBuffType::bonus_gold},
    }};
};

// Weekdays, Monday first (the row of the daily mission table).
enum class e_DayOfTheWeek : int {
    // Sunday is 6, not 0. A day number from a Sunday-first source needs shifting by (d + 6) % 7,
    // which takes Sunday from 0 to 6 and Wednesday from 3 to 2.
    Monday = 0,
    Tuesday = 1,
    Wednesday = 2,
    Thursday = 3,
    Friday = 4,
    Saturday = 5,
    Sunday = 6,
};
template <>
struct EnumNames<e_DayOfTheWeek> {
    static constexpr std::array<EnumMember<e_DayOfTheWeek>, 7> kMembers{{
        {"Monday", e_DayOfTheWeek::Monday},
        {"Tuesday", e_DayOfTheWeek::Tuesday},
        {"Wednesday", e_DayOfTheWeek::Wednesday},
        {"Thursday", e_DayOfTheWeek::Thursday},
        {"Friday", e_DayOfTheWeek::Friday},
        {"Saturday", e_DayOfTheWeek::Saturday},
        {"Sunday", e_DayOfTheWeek::Sunday},
    }};
};

// Whether a game is in progress.
enum class e_GameStatus : int {
    // Zero is isEnded, so a value-initialised status reads as no game in progress.
    isEnded = 0,
    isPlaying = 1,
};
template <>
struct EnumNames<e_GameStatus> {
    static constexpr std::array<EnumMember<e_GameStatus>, 2> kMembers{{
        {"isEnded", e_GameStatus::isEnded},
        {"isPlaying", e_GameStatus::isPlaying},
    }};
};

// The counters achievements and skin unlocks read.
enum class e_AchieveType : int {
    // The values run from 0 to 36 without a gap. Inserting a member in the middle would shift the
    // numbers after it and change the meaning of ints already stored, so a new counter belongs at
    // the end, as 37.
    none = 0,
    appLaunchCount = 1,
    tutorialProgressValue = 2,
    playCount2048 = 3,
    retryCount2048 = 4,
    totalAttendCount = 5,
    continueAttendCount = 6,
    totalWatchAdsCount = 7,
    lobbyWatchAdsCount = 8,
    inGameWatchAdsCount = 9,
    totalSkipItemUsedCount = 10,
    totalMagicItemUsedCount = 11,
    totalHammerItemUsedCount = 12,
    totalObtainedFreeSkipItemCount = 13,
    totalObtainedFreeMagicItemCount = 14,
    totalObtainedFreeHammerItemCount = 15,
    // The seven weekday counters follow e_DayOfTheWeek's order from 16 on: Wednesday is 2, and 16
    // + 2 = 18 is wedMissionCompleteCount; Sunday gives 22. Reordering either enum breaks that
    // match.
    monMissionCompleteCount = 16,
    tueMissionCompleteCount = 17,
    wedMissionCompleteCount = 18,
    thurMissionCompleteCount = 19,
    friMissionCompleteCount = 20,
    satMissionCompleteCount = 21,
    sunMissionCompleteCount = 22,
    todayMissionCompleteCount = 23,
    totalPlayedTime = 24,
    questProgressValue = 25,
    totalBrickMergeValue = 26,
    totalBrickMergeCount = 27,
    totalBrickShootCount = 28,
    purchasedBrickSkin = 29,
    purchasedBoardSkin = 30,
    purchasedEffectSkin = 31,
    totalObtainedFreeRuby = 32,
    totalObtainedFreeGoldOnBuilding = 33,
    totalObtainedFreeGold = 34,
    bestScore = 35,
    dailyBonus = 36,
};
template <>
struct EnumNames<e_AchieveType> {
    // One entry for each value from 0 to 36 makes 37; a counter added above needs its entry here
    // and a count of 38.
    static constexpr std::array<EnumMember<e_AchieveType>, 37> kMembers{{
        {"none", e_AchieveType::none},
        {"appLaunchCount", e_AchieveType::appLaunchCount},
        {"tutorialProgressValue", e_AchieveType::tutorialProgressValue},
        {"playCount2048", e_AchieveType::playCount2048},
        {"retryCount2048", e_AchieveType::retryCount2048},
        {"totalAttendCount", e_AchieveType::totalAttendCount},
        {"continueAttendCount", e_AchieveType::continueAttendCount},
        {"totalWatchAdsCount", e_AchieveType::totalWatchAdsCount},
        {"lobbyWatchAdsCount", e_AchieveType::lobbyWatchAdsCount},
        {"inGameWatchAdsCount", e_AchieveType::inGameWatchAdsCount},
        {"totalSkipItemUsedCount", e_AchieveType::totalSkipItemUsedCount},
        {"totalMagicItemUsedCount", e_AchieveType::totalMagicItemUsedCount},
        {"totalHammerItemUsedCount", e_AchieveType::totalHammerItemUsedCount},
        {"totalObtainedFreeSkipItemCount", e_AchieveType::totalObtainedFreeSkipItemCount},
        {"totalObtainedFreeMagicItemCount", e_AchieveType::totalObtainedFreeMagicItemCount},
        {"totalObtainedFreeHammerItemCount", e_AchieveType::totalObtainedFreeHammerItemCount},
        {"monMissionCompleteCount", e_AchieveType::monMissionCompleteCount},
        {"tueMissionCompleteCount", e_AchieveType::tueMissionCompleteCount},
        {"wedMissionCompleteCount", e_AchieveType::wedMissionCompleteCount},
        {"thurMissionCompleteCount", e_AchieveType::thurMissionCompleteCount},
        {"friMissionCompleteCount", e_AchieveType::friMissionCompleteCount},
        {"satMissionCompleteCount", e_AchieveType::satMissionCompleteCount},
        {"sunMissionCompleteCount", e_AchieveType::sunMissionCompleteCount},
        {"todayMissionCompleteCount", e_AchieveType::todayMissionCompleteCount},
        {"totalPlayedTime", e_AchieveType::totalPlayedTime},
        {"questProgressValue", e_AchieveType::questProgressValue},
        {"totalBrickMergeValue", e_AchieveType::totalBrickMergeValue},
        {"totalBrickMergeCount", e_AchieveType::totalBrickMergeCount},
        {"totalBrickShootCount", e_AchieveType::totalBrickShootCount},
        {"purchasedBrickSkin", e_AchieveType::purchasedBrickSkin},
        {"purchasedBoardSkin", e_AchieveType::purchasedBoardSkin},
        {"purchasedEffectSkin", e_AchieveType::purchasedEffectSkin},
        {"totalObtainedFreeRuby", e_AchieveType::totalObtainedFreeRuby},
        {"totalObtainedFreeGoldOnBuilding", e_AchieveType::totalObtainedFreeGoldOnBuilding},
        {"totalObtainedFreeGold", e_AchieveType::totalObtainedFreeGold},
        {"bestScore", e_AchieveType::bestScore},
        {"dailyBonus", e_AchieveType::dailyBonus},
    }};
};
