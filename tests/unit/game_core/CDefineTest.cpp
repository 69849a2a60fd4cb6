/*
 * Pins the helpers and constants that CDefine and ExtentionMethod give the rest of the game: brick
 * levels as base-two logarithms, amounts shown with thousands separators, store links, colours,
 * scattered positions and enum names read from text. Many of the tests walk a table of inputs and
 * print the input that failed, so one bad row does not hide the rest. The position test depends on
 * the shared random generator and reseeds it before each sequence it compares.
 */
#include "core/CDefine.h"

#include <BuildConfig.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "GameCoreFixture.h"
#include "core/ExtentionMethod.h"
#include "engine/util/Random.h"

TEST(CDefineBrickLevel, IsTheExactLevelOfEveryPowerAndTheLowerLevelBetween) {
    struct Case {
        int value;
        int level;
    };
    // Values just below a power show that the level is cut down, not rounded: log2 of 2047 is
    // about 10.9995 and must give 10, and log2 of 3 is about 1.58 and must give 1.
    const std::vector<Case> cases = {{2, 1},     {3, 1},     {4, 2},      {1024, 10},
                                     {2047, 10}, {2048, 11}, {16384, 14}, {1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CDefine::ReturnBrickLevelInt(c.value), c.level) << c.value;
    // 30 is the highest exponent for which 1 << level fits a signed 32-bit int. Each power is
    // tried because a floating-point logarithm can land just under a whole number and then
    // truncate to one level too low.
    for (int level = 1; level <= 30; ++level) {
        EXPECT_EQ(CDefine::ReturnBrickLevelInt(1 << level), level) << "2^" << level;
        EXPECT_FLOAT_EQ(CDefine::ReturnPowValue(static_cast<float>(level)),
                        static_cast<float>(1 << level));
    }
}

// Zero and negative numbers have no logarithm, so they share level 0 with the value 1 instead of
// reaching the logarithm's infinities or NaN.
TEST(CDefineBrickLevel, AnEmptyOrNegativeValueHasLevelZero) {
    EXPECT_EQ(CDefine::ReturnBrickLevelInt(0), 0);
    EXPECT_EQ(CDefine::ReturnBrickLevelInt(-8), 0);
}

TEST(CDefineNumbers, GroupsThousandsOfTextsAndAmountsIncludingNegatives) {
    struct Case {
        std::int64_t value;
        const char* shown;
    };
    // The lowest 32-bit value is written as -2147483647 - 1 because the minus sign applies to an
    // already read literal, and 2147483648 does not fit an int. 4294967296 is 2^32: a plain
    // narrowing cast would turn it into 0.
    const std::vector<Case> cases = {
        {0, "0"},
        {5, "5"},
        {999, "999"},
        {1000, "1,000"},
        {2048, "2,048"},
        {16384, "16,384"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-1234567, "-1,234,567"},
        {2147483647, "2,147,483,647"},
        {-2147483647 - 1, "-2,147,483,648"},
        // Wide amounts are narrowed to 32 bits first, saturating rather than wrapping.
        {4294967296LL, "2,147,483,647"},
        {-9000000000LL, "-2,147,483,648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDefine::ReturnNumberWithComma(c.value), c.shown) << c.value;
        // The text overload must agree with the numeric one on each row, saturation included.
        EXPECT_EQ(CDefine::ReturnNumberWithComma(std::to_string(c.value)), c.shown) << c.value;
    }
}

TEST(CDefineNumbers, ReadsUntidyTextsAndShowsZeroForNonNumbers) {
    EXPECT_EQ(CDefine::ReturnNumberWithComma(std::string(" 1500 ")), "1,500");
    EXPECT_EQ(CDefine::ReturnNumberWithComma(std::string("+42")), "42");
    // These digits overflow even 64 bits, so the text reader has to saturate while parsing, by
    // sign, and cannot leave it to the later narrowing.
    EXPECT_EQ(CDefine::ReturnNumberWithComma(std::string("99999999999999999999999")),
              "2,147,483,647");
    EXPECT_EQ(CDefine::ReturnNumberWithComma(std::string("-99999999999999999999999")),
              "-2,147,483,648");
    // The whole text must be a number: "12abc" is not read as 12. Text that is already grouped,
    // such as "1,000", gives "0", so the function's own output must not be passed through it
    // again.
    for (const char* bad : {"", "abc", "12abc", "1,000", "--5", "1.5"}) {
        EXPECT_EQ(CDefine::ReturnNumberWithComma(std::string(bad)), "0") << bad;
    }
}

TEST(CDefineNumbers, NarrowsWideAmountsBySaturating) {
    EXPECT_EQ(CDefine::BigIntegerToInt(12345), 12345);
    EXPECT_EQ(CDefine::BigIntegerToInt(-12345), -12345);
    EXPECT_EQ(CDefine::BigIntegerToInt(std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<int>::max());
    EXPECT_EQ(CDefine::BigIntegerToInt(std::numeric_limits<std::int64_t>::min()),
              std::numeric_limits<int>::min());
    // One above the 32-bit maximum is the nearest value at which a wrapping cast would flip the
    // sign.
    EXPECT_EQ(CDefine::BigIntegerToInt(2147483648LL), std::numeric_limits<int>::max());
}

TEST(CDefineLinks, NameTheStoresAndFallBackToTheDeveloperPage) {
    const std::string quill = std::string("market://details?id=") + build::kStoreId;
    // Both values of the flag must lead to the same link.
    EXPECT_EQ(CDefine::GetURLOfQuillmere(true), quill);
    EXPECT_EQ(CDefine::GetURLOfQuillmere(false), quill);
    EXPECT_EQ(CDefine::GetURLforStore("quillmere", false), quill);
    std::string sibling = CDefine::GetURLforStore("varnholt", true);
    EXPECT_EQ(sibling, CDefine::GetURLOfVarnholt(false));
    // A search limited to position 0 is a starts-with test. With the size check below it, it shows
    // that the link has the market prefix followed by a non-empty id, without repeating that id
    // here.
    EXPECT_EQ(sibling.rfind("market://details?id=", 0), 0u);
    EXPECT_GT(sibling.size(), std::string("market://details?id=").size());
    EXPECT_NE(sibling, quill);
    // Names are matched with their case, so "Quillmere" counts as unknown and gets the developer
    // page just as an empty name does.
    for (const char* other : {"", "Quillmere", "someone-else"}) {
        EXPECT_EQ(CDefine::GetURLforStore(other, false), build::kDeveloperPage) << other;
    }
    EXPECT_FALSE(std::string(build::kDeveloperPage).empty());
}

TEST(CDefineBuildSettings, ComeFromTheBuild) {
    // The string comparison looks at characters, so the two constants need not share an address.
    EXPECT_STREQ(CDefine::AOS_APP_KEY, build::kAdAppKey);
    EXPECT_STREQ(CDefine::LEADERBOARD_ID, build::kLeaderboardId);
}

TEST(CDefineColours, SetOnlyTheAlpha) {
    // The tint starts with alpha 1 and must end with 0.25 while red, green and blue stay exactly
    // equal. The overload without a colour starts from white.
    engine::Color tinted = CDefine::ReturnAlphaColor(engine::Color{0.2f, 0.4f, 0.6f, 1.0f}, 0.25f);
    EXPECT_EQ(tinted, (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_EQ(CDefine::ReturnAlphaColor(0.5f), (engine::Color{1.0f, 1.0f, 1.0f, 0.5f}));
}

TEST(CDefinePositions, ScatterWithinTheDistanceAndRepeatWithTheSeed) {
    engine::Random::Seed(99);
    std::vector<engine::Vec3> first;
    for (int i = 0; i < 200; ++i) {
        // With distance 0.7 around (1, 2, 3), x stays in 0.3 to 1.7 and y in 1.3 to 2.7. The 1e-5
        // slack absorbs float rounding at the edges; z is passed through and compared exactly.
        engine::Vec3 p = CDefine::GetNewPosition({1.0f, 2.0f, 3.0f}, 0.7f);
        EXPECT_GE(p.x, 0.3f - 1e-5f);
        EXPECT_LE(p.x, 1.7f + 1e-5f);
        EXPECT_GE(p.y, 1.3f - 1e-5f);
        EXPECT_LE(p.y, 2.7f + 1e-5f);
        EXPECT_EQ(p.z, 3.0f);
        first.push_back(p);
    }
    // Reseeding must replay all 200 positions exactly, so the number and order of draws per
    // position are part of the contract.
    engine::Random::Seed(99);
    for (const engine::Vec3& p : first)
        EXPECT_EQ(CDefine::GetNewPosition({1.0f, 2.0f, 3.0f}, 0.7f), p);
    // The two offsets are separate draws, x first.
    engine::Random::Seed(5);
    // The draws are separate statements because C++ leaves the evaluation order of function
    // arguments open; written inside one call, dx and dy could swap.
    float dx = engine::Random::Range(-0.7f, 0.7f);
    float dy = engine::Random::Range(-0.7f, 0.7f);
    engine::Random::Seed(5);
    engine::Vec3 p = CDefine::GetNewPosition({0.0f, 0.0f, 0.0f}, 0.7f);
    EXPECT_FLOAT_EQ(p.x, dx);
    EXPECT_FLOAT_EQ(p.y, dy);
}

TEST(CDefineValues, KeepTheirOddSpellingsAndEqualRewards) {
    EXPECT_EQ(CDefine::RUBY_REWARD_REF_VALUE_4, 10);
    EXPECT_EQ(CDefine::RUBY_REWARD_REF_VALUE_10, 10);
    EXPECT_STREQ(CDefine::QUEST_BUDILING_TALBE, "quest_building_table");
    EXPECT_STREQ(CDefine::TIME_FORMAT, "1900/01/01 00:00:01");
    EXPECT_STREQ(CDefine::MATRIX_KEYS[0], "MKV0");
    EXPECT_STREQ(CDefine::MATRIX_KEYS[34], "MKV34");
    EXPECT_STREQ(CDefine::PREVIEW_KEYS[4], "PVK4");
    // Ties the list size to seven lines, so changing one constant without the other fails here.
    EXPECT_EQ(CDefine::i_lineSize * 7, CDefine::i_sizeOfDefaultList);
}

// Matching respects case and spaces, so "skip" and " bestScore" both fall back. The fallback is
// member 0, which is a harmless none in some enums but gold in e_DailyBonusType; IsEnumName is the
// way to tell a real match from a fallback.
TEST(ExtentionMethodToEnum, MatchesNamesExactlyAndFallsBackToZero) {
    EXPECT_EQ(ExtentionMethod::ToEnum<e_ItemType>("Skip"), e_ItemType::Skip);
    EXPECT_EQ(ExtentionMethod::ToEnum<e_ItemType>("skip"), e_ItemType::none);
    EXPECT_EQ(ExtentionMethod::ToEnum<e_ItemType>("Item_set"), e_ItemType::Item_set);
    EXPECT_EQ(ExtentionMethod::ToEnum<e_DailyBonusType>("skin"), e_DailyBonusType::skin);
    EXPECT_EQ(ExtentionMethod::ToEnum<e_DailyBonusType>("unknown"), e_DailyBonusType::gold);
    EXPECT_EQ(ExtentionMethod::ToEnum<e_AchieveType>("dailyBonus"), e_AchieveType::dailyBonus);
    EXPECT_EQ(ExtentionMethod::ToEnum<e_AchieveType>(" bestScore"), e_AchieveType::none);
    EXPECT_EQ(ExtentionMethod::ToEnum<e_DayOfTheWeek>("Sunday"), e_DayOfTheWeek::Sunday);
    EXPECT_TRUE(ExtentionMethod::IsEnumName<e_SkinType>("effect"));
    EXPECT_FALSE(ExtentionMethod::IsEnumName<e_SkinType>("Effect"));
}

TEST(ExtentionMethodToEnum, EveryMemberNameRoundTrips) {
    // A typo in a name list would make a table cell silently read as member 0.
    EXPECT_EQ(EnumNames<e_AchieveType>::kMembers.size(), 37u);
    for (const auto& member : EnumNames<e_AchieveType>::kMembers) {
        EXPECT_EQ(ExtentionMethod::ToEnum<e_AchieveType>(member.name), member.value);
        EXPECT_EQ(EnumName(member.value), member.name);
    }
    int expected = 0;
    // Values must run 0, 1, 2 and so on in list order, so a swapped or skipped entry shows up at
    // its own name.
    for (const auto& member : EnumNames<e_AchieveType>::kMembers) {
        EXPECT_EQ(static_cast<int>(member.value), expected++) << member.name;
    }
    EXPECT_EQ(EnumName(e_AchieveType::totalObtainedFreeGoldOnBuilding),
              "totalObtainedFreeGoldOnBuilding");
    // Fixed numbers for a few members catch an insertion that shifts the enum and its name list
    // together, which the loop above would accept.
    EXPECT_EQ(static_cast<int>(e_AchieveType::bestScore), 35);
    EXPECT_EQ(static_cast<int>(e_ItemType::Item_set), 4);
    EXPECT_EQ(static_cast<int>(e_CashGainType::building), 2);
    EXPECT_EQ(static_cast<int>(e_DailyBonusType::skin), 6);
}
