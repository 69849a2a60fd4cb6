// The rules each table must keep so that the code reading it works. Each rule mirrors what its
// reader does with the table: which rows it addresses, which columns it reads, how it parses
// them and what it assumes about the values (a share table that covers its whole draw, a
// calendar that ends on the skin day, a tutorial skin the tutorial gift can pay for).

#include <fmt/format.h>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "core/CDefine.h"
#include "core/TableRules.h"

namespace tablecheck {

namespace {

// Mission kinds of the daily mission table (e_TodayMissionType; there is no member 1).
const std::vector<std::string_view> kTodayMissionTypes = {"makeBrick", "watchAds", "useItems",
                                                          "playTimes"};
// Speakers of the tutorial conversation (e_ConversationAgent).
const std::vector<std::string_view> kSpeakers = {"Daniel", "Jimmy", "You"};
// The player's own lines: the only rows whose button text is shown.
constexpr std::string_view kPlayerSpeaker = "You";
// The languages the game can select; the shop prices its rows in a column named after each.
const std::vector<std::string_view> kLanguageCodes = {"English", "Korean", "Japanese"};
// The item names of the item tables, by row (row index = e_ItemType value - 1).
const std::vector<std::string_view> kItemNames = {"Skip", "Magic", "Hammer"};

// The before-merge sounds; an effect skin's "FileName" + "_Sound" names the one it plays.
const std::vector<std::string_view> kBeforeMergeSounds = {
    "BeforeMerge_Electric_Effect_Sound", "BeforeMerge_Wind_Effect_Sound",
    "BeforeMerge_Cutting_Effect_Sound",  "BeforeMerge_Teleport_Effect_Sound",
    "BeforeMerge_Fire_Effect_Sound",     "BeforeMerge_Holy_Effect_Sound",
    "BeforeMerge_Poison_Effect_Sound",   "BeforeMerge_Friction_Effect_Sound",
    "BeforeMerge_Smoke_Effect_Sound",    "BeforeMerge_ShieldBreak_Effect_Sound",
    "BeforeMerge_Sonic_Effect_Sound",    "BeforeMerge_Portal_Effect_Sound"};

// The achievement kinds that have a stored level; only they can be achievement rows.
const std::vector<std::string_view> kLevelledAchievements = {"playCount2048",
                                                             "continueAttendCount",
                                                             "totalWatchAdsCount",
                                                             "totalSkipItemUsedCount",
                                                             "totalMagicItemUsedCount",
                                                             "totalHammerItemUsedCount",
                                                             "totalPlayedTime",
                                                             "totalBrickMergeValue",
                                                             "totalBrickMergeCount",
                                                             "totalBrickShootCount",
                                                             "purchasedBrickSkin",
                                                             "purchasedBoardSkin",
                                                             "purchasedEffectSkin",
                                                             "totalObtainedFreeGoldOnBuilding",
                                                             "totalObtainedFreeGold",
                                                             "bestScore",
                                                             "dailyBonus"};

// Tutorial facts the tables must agree with: the conversation has a row for every count below
// the end; the result screen pays a special bonus that must cover the first building, whose price
// is spent without a balance check; the skin step asks the player to buy brick skin 1 with the
// ruby gift, after the unlock checks the tutorial runs at counts 7 and 27.
constexpr int kTutorialRows = 36;
// CheckQuests holds the first building's price to this ceiling: 600 passes and 601 is reported.
constexpr int kTutorialSpecialBonusGold = 600;
constexpr int kTutorialRubyGift = 50;
// Zero-based row of the brick skin table, so this is the second data row. CheckTutorialSkin reads
// that row directly.
constexpr int kTutorialSkinIndex = 1;
constexpr int kTutorialLastUnlockCheck = 27;

// The daily bonus popup treats the calendar as fifteen days (day 15, D = 14, is the skin day).
constexpr int kDailyBonusDays = 15;
// The town has 21 plots; the launch sequence greets the 21st building.
constexpr int kQuestBuildings = 21;
// The shop lists the rows of the running platform; the phone build runs as "AOS".
constexpr std::string_view kShopPlatform = "AOS";

// Bounds such as 0.1 have no exact float form, so shares are compared with a margin instead of ==.
// Near 100 neighbouring floats lie about 0.0000076 apart, so the margin absorbs rounding while a
// gap of 0.001 is still reported.
constexpr float kShareTolerance = 1e-4f;

// Subtracting one flips the lowest set bit and the zeros below it, so the AND is zero only when a
// single bit was set: 8 & 7 is 0, but 12 & 11 is 8. The sign test comes first because 0 would
// otherwise pass. 1 and 2 pass too, so a caller that needs a merge result adds its own lower
// bound.
bool IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

// Accepts # followed by six or eight hex digits. The length test must come first: it is what makes
// reading text[0] and starting at begin() + 1 valid for an empty cell.
bool IsHexColour(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    return std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// The empty test is needed because all_of is true for an empty range. The cast to unsigned char
// matters for non-ASCII text, whose bytes can be negative as char, and isalnum is undefined for
// such values.
bool IsPlainName(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
}

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string JoinNames(const std::vector<std::string_view>& names) {
    std::string out;
    for (auto name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// Null means the set has no entry under this name. A table that could not be loaded still has an
// entry, with its present flag unset, so it is found here and the rules run on it without rows.
// The pointer refers into the set and must not outlive it.
const LoadedTable* Find(const TableSet& tables, std::string_view name) {
    auto it = tables.find(name);
    return it == tables.end() ? nullptr : &it->second;
}

// ---- One rule per table.

void CheckBrickChance(TableView& t) {
    t.ExpectRows(1);
    for (int r = 0; r < t.Rows(); ++r) {
        t.Int(r, "No", 1, 14);  // an exponent whose brick exists (2 to 16384)
        t.Number(r, "Min_value");
        t.Number(r, "Max_value");
    }
    // Runs after the loop because it does not report unreadable bounds itself; the Number calls
    // above have done so by then.
    t.ExpectTiling("Min_value", "Max_value", CDefine::MIN_CHANCE, CDefine::MAX_CHANCE);
}

void CheckAdReward(TableView& t) {
    t.ExpectRows(1);
    const std::vector<std::string_view> kinds = {"none", "Skip", "Magic", "Hammer"};
    for (int r = 0; r < t.Rows(); ++r) {
        t.Int(r, "Index", 0);
        t.Key(r, "Name");
        // Only these kinds are paid by the claim (none pays one of each item).
        if (t.Enum<e_ItemType>(r, "ItemType", "e_ItemType")) {
            // Reached only when the name is a member of the enumeration, so a misspelt kind gives
            // one problem and not a second one from this narrower list.
            t.OneOf(r, "ItemType", kinds, "the kinds the gift claim pays");
        }
        t.Int(r, "Value", 1);
        t.Number(r, "Min_value");
        t.Number(r, "Max_value");
    }
    t.ExpectTiling("Min_value", "Max_value", 0.0f, 100.0f);
}

// Shared by the two item tables. Both need the titles in the fixed order; only the in-game item
// table is called with prices, so a missing price column is no fault in the other.
void CheckItemRows(TableView& t, bool withPrice) {
    t.ExpectRows(static_cast<int>(kItemNames.size()), static_cast<int>(kItemNames.size()));
    // The second bound keeps kItemNames[r] inside its three entries when the table has surplus
    // rows. Those rows are covered by the row count problem alone.
    for (int r = 0; r < t.Rows() && r < static_cast<int>(kItemNames.size()); ++r) {
        // Rows are addressed by item kind, so the order is part of the format.
        if (auto title = t.Key(r, CDefine::TITLE); title && *title != kItemNames[r]) {
            t.Fail(r, CDefine::TITLE,
                   fmt::format("row {} is the {} item, found \"{}\"", r, kItemNames[r], *title));
        }
        t.Key(r, CDefine::DESCRIPTION);
        if (withPrice) {
            t.Int(r, CDefine::RUBY_PRICE, 1);
            t.Int(r, CDefine::ITEM_VALUE, 1);
        }
    }
}

void CheckLoadingTips(TableView& t) {
    // Rows 0 to 5 show on the way into the puzzle, 6 to 11 on the way back; one picture each.
    t.ExpectRows(12);
    for (int r = 0; r < t.Rows(); ++r) {
        t.Key(r, CDefine::TITLE);
        t.Key(r, CDefine::DESCRIPTION);
    }
}

void CheckTutorial(TableView& t) {
    t.ExpectRows(kTutorialRows);
    for (int r = 0; r < t.Rows(); ++r) {
        auto speaker = t.OneOf(r, CDefine::TUTORIAL_SPEAKER, kSpeakers, "e_ConversationAgent");
        t.Key(r, CDefine::TUTORIAL_TEXT);
        // A speaker that failed its own check counts as not the player, so the button text becomes
        // optional and one bad name does not cause a second problem.
        const bool player = speaker && *speaker == kPlayerSpeaker;
        // The last argument allows an empty cell. It does not make the column optional: a line too
        // short to hold it is still reported, and a text that is there is still recorded as a
        // language key.
        t.Key(r, CDefine::TUTORIAL_BUTTON_TEXT, !player);
        // The letter and the intro chat read the first row's other columns.
        const bool first = r == 0;
        t.Key(r, CDefine::TUTORIAL_TITLE, !first);
        t.Key(r, CDefine::TUTORIAL_CLOSING, !first);
        t.Key(r, "Answer1", !first);
        t.Key(r, "Answer2", !first);
    }
}

void CheckTodayMission(TableView& t) {
    t.ExpectRows(7, 7);  // one per weekday, Monday first
    const std::vector<std::string_view> paid = {"gold", "item_set"};
    for (int r = 0; r < t.Rows(); ++r) {
        t.Int(r, "MissionGoal", 1);
        t.Key(r, "MissionName");
        t.Key(r, "MissionDescription");
        auto type = t.OneOf(r, "MissionType", kTodayMissionTypes, "e_TodayMissionType");
        auto target = t.Int(r, "MissionTargeValue", 0);
        // Both values must have been read, otherwise the cell already has its problem. The lower
        // bound of 4 excludes 1 and 2, which are powers of two but not the sum of two equal
        // bricks: 2 and 6 are reported, 8 is accepted if it is within the upper limit. Other
        // mission types accept a target of 0 or more.
        if (type && *type == "makeBrick" && target &&
            (!IsPowerOfTwo(*target) || *target < 4 || *target > CDefine::NOT_MERGE_VALUE)) {
            t.Fail(r, "MissionTargeValue",
                   fmt::format("a makeBrick mission counts merges into this value, so it must be a "
                               "merge result (a power of two from 4 to {}), found {}",
                               CDefine::NOT_MERGE_VALUE, *target));
        }
        // The mission popup pays gold and item sets only; any other kind would pay nothing.
        if (t.Enum<e_DailyBonusType>(r, CDefine::DAILY_BONUS_TYPE, "e_DailyBonusType")) {
            t.OneOf(r, CDefine::DAILY_BONUS_TYPE, paid, "the rewards the mission popup pays");
        }
        t.Key(r, CDefine::DAILY_BONUS_NAME);
        t.Int(r, CDefine::DAILY_BONUS_VALUE, 1);
    }
}

void CheckAchievements(TableView& t) {
    t.ExpectRows(1);
    // Collects the kinds that have a row, so that the check after the loop can name those without
    // one. A row whose kind failed either name check does not count as cover.
    std::set<std::string> seen;
    for (int r = 0; r < t.Rows(); ++r) {
        if (auto kind = t.Enum<e_AchieveType>(r, CDefine::ACHIEVEMENT_TYPE, "e_AchieveType")) {
            if (auto name = t.OneOf(r, CDefine::ACHIEVEMENT_TYPE, kLevelledAchievements,
                                    "the achievement kinds that have a level")) {
                seen.insert(*name);
            }
        }
        t.Key(r, "AchieveTitle");
        // Declared inside the row loop, so the rising order is judged within one achievement and
        // starts afresh with the next.
        std::optional<int> previous;
        for (int level = 0; level < 5; ++level) {
            const std::string target = fmt::format("{}{}", CDefine::ACHIEVEMENT_LEVEL, level);
            auto value = t.Int(r, target, 0);
            // Equal targets fail as well: 10, 20, 20 reports the third as found 20 after 20.
            if (value && previous && *value <= *previous) {
                t.Fail(r, target,
                       fmt::format("targets must rise level by level, found {} after {}", *value,
                                   *previous));
            }
            // An unreadable level leaves the last good target in place, so with 10, abc, 5 the 5
            // is still compared with 10.
            if (value) previous = value;
            t.Int(r, fmt::format("{}{}", CDefine::ACHIEVEMENT_REWARD_LEVEL, level), 1);
        }
    }
    std::vector<std::string_view> missing;
    for (auto kind : kLevelledAchievements) {
        if (!seen.count(std::string(kind))) missing.push_back(kind);
    }
    // A missing table has no rows, so without the presence test its absence, which CheckTables has
    // already reported, would be repeated here as a list of all the levelled kinds.
    if (t.Present() && !missing.empty()) {
        t.FailTable("no achievement for the levelled kinds " + JoinNames(missing));
    }
}

void CheckQuests(TableView& t) {
    t.ExpectRows(kQuestBuildings);
    // Lives outside the loop, unlike its counterpart in CheckAchievements, because prices are
    // compared from one building to the next.
    std::optional<int> previous;
    for (int r = 0; r < t.Rows(); ++r) {
        t.Key(r, CDefine::QUEST_TITLE);
        t.Key(r, CDefine::QUEST_DESCRIPTION);
        auto price = t.Int(r, CDefine::QUEST_TARGET_VALUE, 1);
        if (price && previous && *price <= *previous) {
            t.Fail(r, CDefine::QUEST_TARGET_VALUE,
                   fmt::format("prices rise along the quest road, found {} after {}", *price,
                               *previous));
        }
        if (price && r == 0 && *price > kTutorialSpecialBonusGold) {
            t.Fail(r, CDefine::QUEST_TARGET_VALUE,
                   fmt::format("the tutorial completes the first building with its {} gold "
                               "special bonus and spends the price unchecked, so it must not "
                               "cost more, found {}",
                               kTutorialSpecialBonusGold, *price));
        }
        // Updated even after a price that was reported, so the next row is measured against its
        // direct neighbour. With 100, 300, 200, 250 only the 200 is reported.
        if (price) previous = price;
        t.Int(r, CDefine::QUEST_REWARD_VALUE, 0);
        t.Int(r, CDefine::QUEST_GOLD_GIVEN_TIME, 1);
        t.Int(r, CDefine::QUEST_GOLD_GIVEN_VALUE, 1);
    }
}

// The skin catalogue of one kind. Returns the "FileName"s by row.
std::vector<std::string> CheckSkins(TableView& t, e_SkinType kind, int minRows) {
    t.ExpectRows(minRows);
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (int r = 0; r < t.Rows(); ++r) {
        // Passing the same value as minimum and maximum turns the range check into an equality
        // check, so a row of another skin kind is reported with the number expected here.
        t.Int(r, CDefine::SKIN_TYPE, static_cast<int>(kind), static_cast<int>(kind));
        // A skin's "Number" is its list index and the stem of its stored flags.
        t.Int(r, CDefine::SKIN_NUMBER, r, r);
        auto file = t.Text(r, CDefine::SKIN_FILENAME);
        // An unreadable name is stored as an empty string rather than left out, because
        // CheckEffectSounds uses the position in this list as the row number when it reports.
        names.push_back(file.value_or(""));
        // The character rule comes before the duplicate rule, and a name that breaks it is not
        // entered in the set. Such a name therefore gets one problem even when two rows share it.
        if (file && !IsPlainName(*file)) {
            t.Fail(r, CDefine::SKIN_FILENAME,
                   fmt::format("names a sprite atlas and stored keys: letters, digits and _ "
                               "only, found \"{}\"",
                               *file));
        } else if (file && !seen.insert(*file).second) {
            t.Fail(r, CDefine::SKIN_FILENAME,
                   fmt::format("\"{}\" is already the name of an earlier skin", *file));
        }
        if (auto hex = t.Text(r, CDefine::SKIN_HEXCODE); hex && !IsHexColour(*hex)) {
            t.Fail(r, CDefine::SKIN_HEXCODE,
                   fmt::format("expected an HTML colour #RRGGBB, found \"{}\"", *hex));
        }
        t.Key(r, CDefine::SKIN_TITLE);
        t.Key(r, CDefine::SKIN_SUBTITLE);
        t.Key(r, CDefine::UNLOCK_CONDITION);
        // This value, the currency and the price are kept for the two rules below that compare
        // cells. A cell that failed its own check is empty here, and a rule that needs it is
        // skipped. A counter skin with currency 0 and price 0 gets two problems, one in each
        // column.
        auto condition = t.Enum<e_AchieveType>(r, CDefine::ACHIEVE_TYPE, "e_AchieveType");
        t.Int(r, CDefine::UNLOCK_VALUE, 0);
        auto cash = t.Int(r, CDefine::SKIN_CASH_TYPE, 0, 2);
        auto price = t.Int(r, CDefine::SKIN_PRICE, 0);
        // A skin that unlocks by a counter is then bought, so it needs a currency and a price.
        if (condition && *condition != e_AchieveType::none && cash && *cash == 0) {
            t.Fail(r, CDefine::SKIN_CASH_TYPE,
                   "a skin that unlocks by a counter is bought next: 1 (gold) or 2 (ruby)");
        }
        if (condition && *condition != e_AchieveType::none && price && *price == 0) {
            t.Fail(r, CDefine::SKIN_PRICE, "a skin that unlocks by a counter needs a price");
        }
        // Read as a number and not as a whole number, so fractions are accepted; 0 means no bonus
        // and passes.
        if (auto buff = t.Number(r, CDefine::SKIN_GOLD_BUFF_VALUE); buff && *buff < 0) {
            t.Fail(r, CDefine::SKIN_GOLD_BUFF_VALUE,
                   fmt::format("a gold bonus cannot be negative, found {}", *buff));
        }
        if (kind == e_SkinType::brick) {
            for (int level = 10; level <= 14; ++level)
                t.Int(r, fmt::format("Lv{}", level), 0);
        }
    }
    return names;
}

// Runs after CheckSkins on the same view. That call has checked the cells one by one, so this one
// judges only whether the tutorial can unlock the skin and pay for it. The two conditions are
// independent, and one row can fail both.
void CheckTutorialSkin(TableView& t) {
    if (t.Rows() <= kTutorialSkinIndex) return;  // ExpectRows already said so
    const int r = kTutorialSkinIndex;
    // Reads the row itself instead of going through the view's checked getters, which would report
    // a bad cell a second time.
    const CSVRow& row = t.Row(r);
    // The fallback is one past the limit, 28 against 27, so an UnlockValue that cannot be read
    // counts as not unlocked instead of slipping through.
    const bool unlocks =
        row.GetString(CDefine::ACHIEVE_TYPE) == "tutorialProgressValue" &&
        row.GetInt(CDefine::UNLOCK_VALUE, kTutorialLastUnlockCheck + 1) <= kTutorialLastUnlockCheck;
    if (!unlocks) {
        t.Fail(r, CDefine::ACHIEVE_TYPE,
               fmt::format("the tutorial's skin step needs brick skin {} unlocked by its own "
                           "checks: tutorialProgressValue with an UnlockValue of at most {}",
                           kTutorialSkinIndex, kTutorialLastUnlockCheck));
    }
    // Uses the same fallback idea: an unreadable price becomes 51 and fails against the gift of
    // 50. A price of exactly 50 ruby passes, while the same price in gold does not.
    const bool affordable =
        row.GetInt(CDefine::SKIN_CASH_TYPE) == 2 &&
        row.GetInt(CDefine::SKIN_PRICE, kTutorialRubyGift + 1) <= kTutorialRubyGift;
    if (!affordable) {
        t.Fail(r, CDefine::SKIN_PRICE,
               fmt::format("the tutorial pays for brick skin {} with its {} ruby gift: price it "
                           "in ruby (PurchaseCashType 2) at {} or less",
                           kTutorialSkinIndex, kTutorialRubyGift, kTutorialRubyGift));
    }
}

// Checks both directions: a skin must lead to a known sound, and a known sound must be reached by
// some skin. A file name of BeforeMerge_Fire_Effect, for example, leads to
// BeforeMerge_Fire_Effect_Sound. The names must be in row order, as CheckSkins returns them.
void CheckEffectSounds(TableView& t, const std::vector<std::string>& names) {
    std::set<std::string> used;
    for (int r = 0; r < static_cast<int>(names.size()); ++r) {
        // An empty entry stands for a name that CheckSkins has already reported.
        if (names[r].empty()) continue;
        const std::string sound = names[r] + "_Sound";
        if (!Contains(kBeforeMergeSounds, sound)) {
            t.Fail(r, CDefine::SKIN_FILENAME,
                   fmt::format("the merge plays the sound \"{}\", which is not one of the "
                               "before-merge sounds",
                               sound));
        }
        used.insert(sound);
    }
    std::vector<std::string_view> missing;
    for (auto sound : kBeforeMergeSounds) {
        if (!used.count(std::string(sound))) missing.push_back(sound);
    }
    if (t.Present() && !missing.empty()) {
        t.FailTable("no effect skin for the before-merge sounds " + JoinNames(missing));
    }
}

void CheckDailyBonus(TableView& t, const std::vector<std::string>& effectSkins) {
    t.ExpectRows(kDailyBonusDays, kDailyBonusDays);
    for (int r = 0; r < t.Rows(); ++r) {
        t.Int(r, CDefine::DAILY_BONUS_NO, r, r);  // the popup compares "No" with the day
        auto type = t.Enum<e_DailyBonusType>(r, CDefine::DAILY_BONUS_TYPE, "e_DailyBonusType");
        t.Key(r, CDefine::DAILY_BONUS_NAME);
        t.Int(r, CDefine::DAILY_BONUS_VALUE, 1);
        // Empty is allowed because the remark matters only on a skin day, where it is compared
        // with the effect skins below.
        auto remark = t.Text(r, CDefine::DAILY_BONUS_REMARK, true);
        // Taken from the real row count and not from kDailyBonusDays. A calendar of 14 rows is
        // reported for its length, and its row 13 is still judged as the closing day.
        const bool last = r == t.Rows() - 1;
        if (type && *type == e_DailyBonusType::skin) {
            if (!last) {
                t.Fail(r, CDefine::DAILY_BONUS_TYPE,
                       "the skin day must be the last row: after one round it turns into an "
                       "item set");
            }
            if (remark &&
                std::find(effectSkins.begin(), effectSkins.end(), *remark) == effectSkins.end()) {
                t.Fail(r, CDefine::DAILY_BONUS_REMARK,
                       fmt::format("a skin day gives the effect skin named here, and \"{}\" is no "
                                   "\"FileName\" of Effect_skin_data",
                                   *remark));
            }
        } else if (type && last) {
            // A type that could not be read is left out here, since it already has its own
            // problem.
            t.Fail(r, CDefine::DAILY_BONUS_TYPE, "the calendar ends with the skin day");
        }
    }
}

void CheckShop(TableView& t) {
    t.ExpectRows(1);
    int platformRows = 0;
    for (int r = 0; r < t.Rows(); ++r) {
        auto os = t.Text(r, CDefine::OS);
        auto menu = t.Text(r, CDefine::MENU);
        auto product = t.Text(r, CDefine::PRODUCT_TYPE);
        // Rows of other menus or products end here, after their three text cells have been
        // checked. The price and title rules below apply only to item rows.
        if (!menu || !product || *menu != CDefine::ITEM || *product != CDefine::ITEM) continue;
        // Item rows of other platforms are not counted, but they still go through the checks
        // below, so a fault in them is reported too.
        if (os && *os == kShopPlatform) ++platformRows;
        t.Key(r, CDefine::TITLE);
        t.OneOf(r, CDefine::TITLE, kItemNames, "the items the shop can sell");
        t.Int(r, CDefine::PROVIDE_SKIP, 1);
        // The language names double as column names, so a table without one of these columns gets
        // a header problem.
        for (auto language : kLanguageCodes)
            t.Int(r, language, 1);
    }
    if (t.Present() && platformRows == 0) {
        t.FailTable(fmt::format("no item rows for the platform \"{}\"", kShopPlatform));
    }
}

}  // namespace

void CheckContentTables(const TableSet& tables, Findings& findings) {
    // Builds a fresh view for a table, or nothing when the set has no such name. All views write
    // to the same findings, so problems and language keys from the different rules end up
    // together.
    auto view = [&](std::string_view name) -> std::optional<TableView> {
        const LoadedTable* table = Find(tables, name);
        if (!table) return std::nullopt;
        return TableView(*table, findings);
    };

    if (auto t = view(CDefine::BRICK_CHANCE_TABLE)) CheckBrickChance(*t);
    if (auto t = view(CDefine::INGAME_AD_REWARD_TABLE)) CheckAdReward(*t);
    if (auto t = view(CDefine::ITEM_TABLE)) CheckItemRows(*t, false);
    if (auto t = view(CDefine::INGAME_ITEM_TABLE)) CheckItemRows(*t, true);
    if (auto t = view(CDefine::LOADING_SCENE_TABLE)) CheckLoadingTips(*t);
    if (auto t = view(CDefine::TUTORIAL_TABLE)) CheckTutorial(*t);
    if (auto t = view(CDefine::Today_Mission)) CheckTodayMission(*t);
    if (auto t = view(CDefine::ACHIEVEMENT_TABLE)) CheckAchievements(*t);
    if (auto t = view(CDefine::QUEST_BUDILING_TALBE)) CheckQuests(*t);
    if (auto t = view(CDefine::SHOP_TABLE)) CheckShop(*t);

    if (auto t = view(CDefine::BRICK_SKIN_DATA)) {
        // Must come before the tutorial check, which relies on the cell problems having been
        // reported by this call.
        CheckSkins(*t, e_SkinType::brick, 4);
        CheckTutorialSkin(*t);
    }
    if (auto t = view(CDefine::BOARD_SKIN_DATA)) CheckSkins(*t, e_SkinType::board, 4);
    // Declared outside the block because the daily bonus check needs it: the effect skins must be
    // read before CheckDailyBonus runs, or its skin day would be compared with an empty list.
    std::vector<std::string> effectSkins;
    if (auto t = view(CDefine::EFFECT_SKIN_DATA)) {
        effectSkins = CheckSkins(*t, e_SkinType::effect, 1);
        CheckEffectSounds(*t, effectSkins);
    }
    if (auto t = view(CDefine::DAILY_BONUS_TABLE)) CheckDailyBonus(*t, effectSkins);
}

// ---- Findings and TableView.

void Findings::Add(Problem problem) {
    // Problems are kept in the order they are found. CheckTables sorts them later with a stable
    // sort, so two problems in the same cell stay in this order.
    m_problems.push_back(std::move(problem));
}

// Records the use without judging it. CheckLanguageTable looks the keys up once the content tables
// are done, and fills in the message of the stored place when a key has no row. Repeated keys are
// kept, so a missing text is reported at each place that uses it.
void Findings::UseKey(std::string key, Problem where) {
    m_keys.push_back({std::move(key), std::move(where)});
}

TableView::TableView(const LoadedTable& table, Findings& findings)
    : m_table(table), m_findings(findings) {}

// Zero is the answer for a column the header lacks, which matches the meaning of
// Problem::columnNumber. When a name occurs twice, the first position is returned.
int TableView::ColumnNumber(std::string_view column) const {
    const auto& columns = m_table.table.columns;
    auto it = std::find(columns.begin(), columns.end(), column);
    return it == columns.end() ? 0 : static_cast<int>(it - columns.begin()) + 1;
}

Problem TableView::At(int row, std::string_view column) const {
    Problem p;
    p.file = m_table.fileName;
    if (row >= 0 && row < Rows()) p.line = m_table.table.lineNumbers[row];
    if (!column.empty()) {
        p.column = std::string(column);
        p.columnNumber = ColumnNumber(column);
    }
    return p;
}

void TableView::Fail(int row, std::string_view column, std::string message) {
    Problem p = At(row, column);
    p.message = std::move(message);
    m_findings.Add(std::move(p));
}

void TableView::FailTable(std::string message) {
    // Row -1 and the empty column make At leave out the line and the column, so the problem prints
    // with the file name alone.
    Fail(-1, "", std::move(message));
}

// An exact count is asked for by passing the same number twice. With 7 and 7, six rows give the
// "at least" message and eight give the "exactly" one. A missing table is left alone, as
// CheckTables has reported it.
void TableView::ExpectRows(int min, int max) {
    if (!Present()) return;
    const int rows = Rows();
    if (rows < min) {
        FailTable(fmt::format("{} data rows, the game reads at least {}", rows, min));
    } else if (rows > max) {
        FailTable(fmt::format("{} data rows, the game uses exactly {}", rows, max));
    }
}

// The checked getters Int, Number and Text all read through here. For a row inside the table, null
// means the problem has been reported, so the getters return empty without adding another. A row
// outside the table gives null silently.
const CSVValue* TableView::Cell(int row, std::string_view column) {
    if (row < 0 || row >= Rows()) return nullptr;
    if (const CSVValue* value = m_table.table.rows[row].Find(column)) return value;
    // Separates a column the header lacks, which is one fault of the table, from a line that is
    // too short, which is a fault of that row and is reported for each such cell.
    if (ColumnNumber(column) == 0) {
        // One report for the header instead of one per row.
        if (std::find(m_reportedHeaderGaps.begin(), m_reportedHeaderGaps.end(), column) ==
            m_reportedHeaderGaps.end()) {
            m_reportedHeaderGaps.emplace_back(column);
            Problem p = At(-1, column);
            // At with row -1 leaves the line at 0, so the header's line is set by hand. The column
            // number stays 0, and FormatProblem then prints the name alone.
            p.line = 1;
            p.message = "the header has no such column, and the game reads it";
            m_findings.Add(std::move(p));
        }
        return nullptr;
    }
    Fail(row, column,
         fmt::format("missing: the line has {} fields, the game reads this column of every row",
                     m_table.table.pieceCounts[row]));
    return nullptr;
}

std::optional<int> TableView::Int(int row, std::string_view column, int min, int max) {
    const CSVValue* value = Cell(row, column);
    if (!value) return std::nullopt;
    if (!value->IsInt()) {
        Fail(row, column, fmt::format("expected a whole number, found \"{}\"", value->ToString()));
        return std::nullopt;
    }
    // std::get throws when the variant holds another type, so the IsInt test above has to stay in
    // front of it.
    const int number = std::get<int>(value->Raw());
    if (number < min || number > max) {
        std::string range;
        // Tested first, so a fixed value reads as "expected 3" and not as "expected 3 to 3".
        if (min == max) {
            range = fmt::format("expected {}", min);
        } else if (max == std::numeric_limits<int>::max()) {
            range = fmt::format("expected {} or more", min);
        } else {
            range = fmt::format("expected {} to {}", min, max);
        }
        Fail(row, column, fmt::format("{}, found {}", range, number));
        return std::nullopt;
    }
    return number;
}

std::optional<float> TableView::Number(int row, std::string_view column) {
    const CSVValue* value = Cell(row, column);
    if (!value) return std::nullopt;
    // Rejects text only, so a cell the reader parsed as a whole number is accepted and converted.
    if (value->IsText()) {
        Fail(row, column, fmt::format("expected a number, found \"{}\"", value->ToString()));
        return std::nullopt;
    }
    return value->ToFloat();
}

// With allowEmpty an empty cell comes back as an empty string, while an empty optional still means
// the cell could not be read. Callers can tell the two apart.
std::optional<std::string> TableView::Text(int row, std::string_view column, bool allowEmpty) {
    const CSVValue* value = Cell(row, column);
    if (!value) return std::nullopt;
    std::string text = value->ToString();
    if (text.empty() && !allowEmpty) {
        Fail(row, column, "empty, the game needs a value here");
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> TableView::Key(int row, std::string_view column, bool allowEmpty) {
    auto text = Text(row, column, allowEmpty);
    // An empty cell is not recorded, since there is nothing to translate. The place is stored with
    // the key, so a missing translation is reported in the table that uses the text.
    if (text && !text->empty()) m_findings.UseKey(*text, At(row, column));
    return text;
}

std::optional<std::string> TableView::OneOf(int row, std::string_view column,
                                            const std::vector<std::string_view>& names,
                                            std::string_view what) {
    auto text = Text(row, column);
    if (!text) return std::nullopt;
    if (!Contains(names, *text)) {
        // A name that differs only in case is the usual slip; point at the member itself.
        auto sameLetters = std::find_if(names.begin(), names.end(), [&](std::string_view name) {
            // The sizes are compared first because string_view data need not end in a null, and
            // because a prefix would match otherwise: "Skipper" agrees with "Skip" over four
            // letters. With this test "skip" gets the hint and "Skipper" gets the full list of
            // names.
            return name.size() == text->size() &&
                   strncasecmp(name.data(), text->data(), name.size()) == 0;
        });
        if (sameLetters != names.end()) {
            Fail(row, column,
                 fmt::format("\"{}\" is not a member of {}; names are exact, with case: did you "
                             "mean \"{}\"?",
                             *text, what, *sameLetters));
        } else {
            Fail(row, column,
                 fmt::format("\"{}\" is not a member of {}: {}", *text, what, JoinNames(names)));
        }
        return std::nullopt;
    }
    return text;
}

// Walks the rows in file order and carries the end of one share into the next. For 0 to 100 with
// shares 0-40, 40-70 and 75-100, the third is reported because 75 is not 70, and the final end of
// 100 passes. Rows must stand in rising order, as they are not sorted here.
void TableView::ExpectTiling(std::string_view minColumn, std::string_view maxColumn, float lower,
                             float upper) {
    if (!Present() || Rows() == 0) return;
    float expectedStart = lower;
    bool known = true;  // false after a row whose bounds did not read
    for (int r = 0; r < Rows(); ++r) {
        // Looks the cells up directly and not through Cell, which would report them again. Callers
        // therefore check both columns with Number first.
        const CSVValue* minCell = m_table.table.rows[r].Find(minColumn);
        const CSVValue* maxCell = m_table.table.rows[r].Find(maxColumn);
        if (!minCell || !maxCell || minCell->IsText() || maxCell->IsText()) {
            // Without this row's end there is nothing to compare the next start with, so that
            // start goes unjudged. In 0-40, abc-70, 70-100 the middle row is skipped, the third
            // start is not judged, and the check resumes from its end of 100.
            known = false;  // already reported by the cell checks
            continue;
        }
        const float min = minCell->ToFloat();
        const float max = maxCell->ToFloat();
        if (known && std::fabs(min - expectedStart) > kShareTolerance) {
            if (r == 0) {
                Fail(r, minColumn,
                     fmt::format("the first share must start at the draw's lower bound {}, "
                                 "found {}",
                                 lower, min));
            } else {
                Fail(r, minColumn,
                     fmt::format("this share starts at {} but the previous one ends at {}: "
                                 "shares must follow each other without a gap or an overlap",
                                 min, expectedStart));
            }
        }
        // An end equal to the start fails too, because such a share would cover nothing.
        if (max <= min) {
            Fail(r, maxColumn,
                 fmt::format("a share must end above its start {}, found {}", min, max));
        }
        // Continues from this row's own end even when the row was reported, so one gap gives one
        // problem and does not carry over to the rows behind it.
        expectedStart = max;
        known = true;
    }
    // Skipped when the last row did not read, because the stored end then belongs to an earlier
    // row. Otherwise a final end of 99.9 against 100 is reported on the last row, whose index is
    // valid because empty tables returned at the top.
    if (known && std::fabs(expectedStart - upper) > kShareTolerance) {
        Fail(Rows() - 1, maxColumn,
             fmt::format("the last share must end at the draw's upper bound {}, found {}", upper,
                         expectedStart));
    }
}

}  // namespace tablecheck
