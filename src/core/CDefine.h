#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/CDefineEnums.h"
#include "engine/util/Math.h"

// The one static holder of the game's tunable numbers, preference keys, table and column names,
// popup and effect object names, and a few pure functions. Every value is fixed at build time;
// nothing here is read from a file or from remote configuration. Names are constants of static
// storage: compare them with std::string / std::string_view, never pointer to pointer.
class CDefine {
  public:
    CDefine() = delete;

    using e_CashType = ::e_CashType;
    using e_DailyBonusType = ::e_DailyBonusType;
    using e_LoadingType = ::e_LoadingType;
    using e_CashGainType = ::e_CashGainType;
    using e_ItemGainType = ::e_ItemGainType;
    using e_ItemType = ::e_ItemType;
    using e_SkinUnlockCashType = ::e_SkinUnlockCashType;
    using e_SkinType = ::e_SkinType;
    using e_SkinBuffType = ::e_SkinBuffType;
    using e_DayOfTheWeek = ::e_DayOfTheWeek;
    using e_GameStatus = ::e_GameStatus;
    using e_AchieveType = ::e_AchieveType;

    // ---- Board geometry and puzzle timing (seconds, world units) ----
    static constexpr int i_lineSize = 5;            // bricks per row; index / 5 is the row
    static constexpr int i_rowMax = 6;              // row bound of the merge scan
    static constexpr int i_sizeOfDefaultList = 35;  // cells of the board and its saved form
    static constexpr int NOT_MERGE_VALUE = 16384;   // limit of the merge scan and its result
    static constexpr float f_brickFirstMoveSpeed = 0.0275f;
    static constexpr float f_brickFadeOutSpeed = 0.2f;
    static constexpr float f_brickMoveMergeSpeed = 0.2f;
    static constexpr float f_moveInterval = 0.012f;
    static constexpr float f_mergeInterval = 0.012f;
    static constexpr float f_mergeEffectInterval = 1.2f;
    static constexpr float f_magicItemUseInterval = 0.4f;
    static constexpr float f_hammerItemUseInterval = 0.3f;
    static constexpr float f_brickBouncingMoveValue = 0.03f;
    static constexpr float f_brickBouncingDuration = 0.075f;
    static constexpr float f_brickDownDelay = 0.0075f;
    static constexpr float f_brickMergeScaleUpSpeed = 0.2f;
    static constexpr float f_brickMergeScaleDownSpeed = 0.08f;
    static constexpr engine::Vec2 v2_bounceUpScale{1.25f, 1.25f};
    static constexpr float f_mergeEffectSpeedDuration = 0.045f;
    static constexpr float f_alphaValueToZeroDuration = 0.02f;
    static constexpr engine::Vec2 v2_bigScale{1.4f, 1.4f};
    static constexpr engine::Vec2 v2_smallScale{0.2f, 0.2f};
    static constexpr float BRICK_POSITION_DEFAULT = -3.04f;
    static constexpr float BRICK_POS_MOVE_DURATION = 0.1f;
    static constexpr float BRICK_MOVEDOWN_VALUE = 0.28f;
    static constexpr float BRICK_MOVE_DURATION = 0.03f;
    static constexpr float BRICK_MOVEBACK_VALUE = 0.16f;
    static constexpr float BRICK_MOVE_WEIGHT = 0.2f;
    static constexpr float BRICK_MOVE_COMBO_WEIGHT = 0.2f;
    static constexpr float BRICK_MOVE_DELAY = 0.1f;
    static constexpr float f_comboScoreShowTime = 0.2f;
    static constexpr float f_scoreShowTime = 0.36f;
    static constexpr float TOUCH_TRESHHOLD_VALUE = 0.05f;  // largest press-release move of a tap
    static constexpr float MIN_CHANCE = 0.0f;   // lower bound of the brick generation draw
    static constexpr float MAX_CHANCE = 10.0f;  // upper bound of the brick generation draw
    static constexpr int i_levelReferenceValue = 8;
    static constexpr int MAX_BUILDING_LEVEL = 14;

    // ---- User-interface timing and reward animation ----
    static constexpr float POPUP_TERM_IN_LOBBY = 0.5f;
    static constexpr float InGame_Menu_UI_Speed = 0.15f;
    static constexpr float UI_NUMBER_COUNTING_SPEED = 0.02f;
    static constexpr float RESULT_BONUS_INTERVAL = 0.65f;
    static constexpr float DIRECTION_PERIOD_VALUE = 0.7f;
    static constexpr float BUBBLE_MOVE_DELAY = 96.0f;
    static constexpr float BUBBLE_WAIT_TIME = 128.0f;
    static constexpr int PREV_TIMER_SECONDS = 150;
    static constexpr int SECONDS_FOR_PUSH = 86400;  // one day
    static constexpr int SECONDS_FOR_MAIN_AD = 21600;
    static constexpr int SECONDS_FOR_MAIN_NEXT_AD = 20;
    static constexpr int RUBY_REWARD_REF_VALUE_4 = 10;   // ruby per flying icon, at most 20 ruby
    static constexpr int RUBY_REWARD_REF_VALUE_10 = 10;  // ruby per flying icon above 20: also 10
    static constexpr int GOLD_REWARD_REF_VALUE_70 = 70;
    static constexpr int GOLD_REWARD_REF_VALUE_20 = 20;

    // ---- Scenes ----
    static constexpr const char* MainSceneName = "MainScene";
    static constexpr const char* InGameSceneName = "InGameScene";

    // ---- Outside services (settings of the build, see BuildConfig.h) ----
    static const char* const AOS_APP_KEY;     // advertising SDK application key
    static const char* const LEADERBOARD_ID;  // best-score leaderboard of the game service

    // ---- Preference-store keys ----
    static constexpr std::array<const char*, 35> MATRIX_KEYS{
        "MKV0",  "MKV1",  "MKV2",  "MKV3",  "MKV4",  "MKV5",  "MKV6",  "MKV7",  "MKV8",
        "MKV9",  "MKV10", "MKV11", "MKV12", "MKV13", "MKV14", "MKV15", "MKV16", "MKV17",
        "MKV18", "MKV19", "MKV20", "MKV21", "MKV22", "MKV23", "MKV24", "MKV25", "MKV26",
        "MKV27", "MKV28", "MKV29", "MKV30", "MKV31", "MKV32", "MKV33", "MKV34"};
    static constexpr std::array<const char*, 5> PREVIEW_KEYS{"PVK0", "PVK1", "PVK2", "PVK3",
                                                             "PVK4"};
    static constexpr const char* LAST_MOVE_MERGE_KEY = "LAST_MOVE_MERGE_KEY";
    static constexpr const char* GAME_PLAYING_STATUS_KEY = "GAME_PLAYING_STATUS";
    static constexpr const char* BRICK_SHOOT_COUNT = "BRICK_SHOOT_COUNT";
    static constexpr const char* INGAME_PLAY_TIME = "INGAME_PLAY_TIME";
    static constexpr const char* INGAME_HIGHEST_COMBO = "INGAME_HIGHEST_COMBO";
    static constexpr const char* INGAME_BRICK_MERGE_VALUE = "INGAME_BRICK_MERGE_VALUE";
    static constexpr const char* INGAME_BRICK_MERGE_COUNT = "INGAME_BRICK_MERGE_COUNT";
    static constexpr const char* INGAME_CONTINUE_COUNT_KEY = "INGAME_CONTINUE_COUNT_KEY";
    static constexpr const char* LAST_BRICK_POS_KEY = "LAST_BRICK_POS_KEY";
    static constexpr const char* HIGHEST_BRICK_LEVEL_KEY = "HIGHEST_BRICK_LEVEL_KEY";
    static constexpr const char* SHOWING_PREVIEW = "SHOWING_PREVIEW";
    static constexpr const char* PREV_TIMER_KEY = "PREV_TIMER_KEY";
    static constexpr const char* SOUNDONOFF_KEY = "SoundStatus";
    static constexpr const char* MUSICONOFF_KEY = "MusicStatus";
    static constexpr const char* VIBRATIONONOFF_KEY = "VibrationStatus";
    static constexpr const char* REVIEW_COUNT_KEY = "ReviewCountStatus";
    static constexpr const char* REVIEW_KEY = "ReviewStatus";
    static constexpr const char* LAUNCH_PROCESS_PROGRESS = "LAUNCH_PROCESS_PROGRESS";
    static constexpr const char* TUTORIAL_INDEX = "TUTORIAL_INDEX";
    static constexpr const char* MAIN_AD_REWARD_TIME_KEY = "MAIN_AD_REWARD_TIME_KEY";
    static constexpr const char* TODAY_MISSION_COMPLETE = "TODAY_MISSION_COMPLETE_";  // prefix
    static constexpr const char* SKIN_PROGRESS_VALUE = "_SKIN_PROGRESS_VALUE_";       // infix
    static constexpr const char* SKIN_UNLOCK_VALUE = "_SKIN_UNLOCK_VALUE_";           // infix
    static constexpr const char* SKIN_PURCHASE_VALUE = "_SKIN_PURCHASE_VALUE_";       // infix
    static constexpr const char* SKIN_SELECTE_VALUE = "_SKIN_SELECTE_VALUE_";         // infix
    static constexpr const char* LAST_PROGRESS_VALUE = "_LastProgressValue_";         // infix
    static constexpr const char* PURCHASED_KEY = "_purchased_key";                    // suffix
    static constexpr const char* SELECTED_KEY = "_selected_key";                      // suffix
    static constexpr const char* GOOGLE_LOGIN_SUCCESS_KEY = "GOOGLE_LOGIN_SUCCESS_KEY";

    // The text a date key reads before it was ever written; every date reader accepts it.
    static constexpr const char* TIME_FORMAT = "1900/01/01 00:00:01";

    // ---- Data tables (resource names under assets/tables, without extension) ----
    static constexpr const char* LANGUAGE_TABLE = "language_table";
    static constexpr const char* TUTORIAL_TABLE = "tutorial_conversation_text";
    static constexpr const char* DAILY_BONUS_TABLE = "Daily_Bonus_Table";
    static constexpr const char* ITEM_TABLE = "item_data";
    static constexpr const char* LOADING_SCENE_TABLE = "loading_scene_data";
    static constexpr const char* INGAME_AD_REWARD_TABLE = "InGame_Ads_Reward_Table";
    static constexpr const char* ACHIEVEMENT_TABLE = "Achievement_table";
    static constexpr const char* QUEST_BUDILING_TALBE = "quest_building_table";
    static constexpr const char* SHOP_TABLE = "shop_table";
    static constexpr const char* INGAME_ITEM_TABLE = "ingame_item_table";
    static constexpr const char* BRICK_CHANCE_TABLE = "Brick_Chance_Table";
    static constexpr const char* Today_Mission = "today_mission";
    static constexpr const char* BRICK_SKIN_DATA = "Brick_skin_data";
    static constexpr const char* BOARD_SKIN_DATA = "Board_skin_data";
    static constexpr const char* EFFECT_SKIN_DATA = "Effect_skin_data";

    // ---- Column names ----
    static constexpr const char* TUTORIAL_SPEAKER = "Speaker";
    static constexpr const char* TUTORIAL_TITLE = "Title";
    static constexpr const char* TUTORIAL_TEXT = "Text";
    static constexpr const char* TUTORIAL_CLOSING = "Closing";
    static constexpr const char* TUTORIAL_BUTTON_TEXT = "ButtonText";
    static constexpr const char* DAILY_BONUS_NO = "No";
    static constexpr const char* DAILY_BONUS_TYPE = "Bonus Type";
    static constexpr const char* DAILY_BONUS_NAME = "Bonus Name";
    static constexpr const char* DAILY_BONUS_VALUE = "Bonus Value";
    static constexpr const char* DAILY_BONUS_REMARK = "Remark";
    static constexpr const char* ACHIEVEMENT_TYPE = "AchieveType";
    static constexpr const char* ACHIEVEMENT_LEVEL = "Lv";                // + level 0..4
    static constexpr const char* ACHIEVEMENT_REWARD_LEVEL = "Reward Lv";  // + level 0..4
    static constexpr const char* TITLE = "Title";
    static constexpr const char* DESCRIPTION = "Description";
    static constexpr const char* RUBY_PRICE = "RubyPrice";
    static constexpr const char* ITEM_VALUE = "ItemValue";
    static constexpr const char* OS = "OS";
    static constexpr const char* MENU = "Menu";
    static constexpr const char* PRODUCT_TYPE = "ProductType";
    static constexpr const char* QUEST_TITLE = "Title";
    static constexpr const char* QUEST_DESCRIPTION = "Description";
    static constexpr const char* QUEST_TARGET_VALUE = "Target_Value";
    static constexpr const char* QUEST_REWARD_VALUE = "RewardRubyValue";
    static constexpr const char* QUEST_GOLD_GIVEN_TIME = "GoldGivenTime";
    static constexpr const char* QUEST_GOLD_GIVEN_VALUE = "GoldGivenValue";
    static constexpr const char* SKIN_TYPE = "SkinType";
    static constexpr const char* SKIN_NUMBER = "Number";
    static constexpr const char* SKIN_FILENAME = "FileName";
    static constexpr const char* SKIN_HEXCODE = "HexCode";
    static constexpr const char* SKIN_TITLE = "Title";
    static constexpr const char* SKIN_SUBTITLE = "Subtitle";
    static constexpr const char* UNLOCK_CONDITION = "UnlockCondition";
    static constexpr const char* ACHIEVE_TYPE = "AchieveType";
    static constexpr const char* UNLOCK_VALUE = "UnlockValue";
    static constexpr const char* SKIN_CASH_TYPE = "PurchaseCashType";
    static constexpr const char* SKIN_PRICE = "Price";
    static constexpr const char* SKIN_GOLD_BUFF_VALUE = "GoldBuffValue";
    static constexpr const char* PROVIDE_SKIP = "ProvideSkipItem";
    static constexpr const char* ITEM = "Item";  // also the shop's ruby menu and product type

    // ---- Skin state words ----
    static constexpr const char* SKIN_NONE = "none";
    static constexpr const char* SKIN_PURCHASED = "Purchased";
    static constexpr const char* SKIN_SELECTED = "Selected";
    static constexpr const char* SKIN_UNSELECTED = "Unselected";
    static constexpr const char* SKIN_USE = "Use";

    // ---- Popup names ----
    static constexpr const char* BRICK_PREVIEW_POPUP = "Popup - PreviewProcessPopup";
    static constexpr const char* NEW_BUILDING_POPUP = "Popup - New_Building";
    static constexpr const char* AD_WITH256_BUILDING_POPUP = "Popup - Ads_256_Building";

    // ---- Pooled and effect object names ----
    static constexpr const char* NEW_BRICK = "A_brick";
    static constexpr const char* MERGE_PARTICLE = "MergeEffect";
    static constexpr const char* COMBO_EFFECT = "ComboEffect";
    static constexpr const char* BRICK_EFFECT = "brickEffect";
    static constexpr const char* MAGIC_EFFECT = "MagicEffectGroup";
    static constexpr const char* HAMMER_EFFECT = "HammerEffect";
    static constexpr const char* CAT_FOOT = "SkipItemDirection_";  // prefix

    // ---- Notification channel ----
    static constexpr const char* NOTIFICATION_ID = "Quillmere";
    static constexpr const char* NOTIFICATION_NAME = "quillmere_default";

    // ---- Pure functions ----

    // The level of a brick value: floor(log2(value)); 2 gives 1, 2048 gives 11, 3 gives 1.
    // Exact for every power of two; a value below 1 gives 0 (and is logged).
    static int ReturnBrickLevelInt(int i_mergeResultValue);
    // 2 raised to f_value; level 11 gives 2048.
    static float ReturnPowValue(float f_value);
    // A decimal text as a 32-bit amount with thousands grouped by commas ("16,384", "-1,234",
    // "0"). A text beyond the 32-bit range is narrowed like BigIntegerToInt; a text that is not a
    // number is logged and shows "0".
    static std::string ReturnNumberWithComma(std::string_view s_value);
    // The same for a wide amount, narrowed to 32 bits first.
    static std::string ReturnNumberWithComma(std::int64_t i_value);
    // A wide amount as a 32-bit signed int; beyond the range it saturates at the nearer bound
    // (and is logged) instead of wrapping into the opposite sign.
    static int BigIntegerToInt(std::int64_t bigIntValue);
    // The colour's red, green and blue with alpha set to value.
    static engine::Color ReturnAlphaColor(engine::Color color, float value);
    // White with alpha value.
    static engine::Color ReturnAlphaColor(float value);
    // currentPos moved by two independent uniform draws in [-d, d] (x first, then y); z kept.
    static engine::Vec3 GetNewPosition(engine::Vec3 currentPos, float f_distanceValue);
    // "varnholt": the sibling game's store link; "quillmere": this game's; any other name: the
    // maker's developer page.
    static std::string GetURLforStore(std::string_view gameName, bool b_forRate);
    // "market://details?id=" + this game's store identifier (the flag changes nothing).
    static std::string GetURLOfQuillmere(bool b_forRate);
    // "market://details?id=" + the sibling game's store identifier.
    static std::string GetURLOfVarnholt(bool b_forRate);
};
