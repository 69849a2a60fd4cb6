/*
 * Tests how the language control picks a language from the environment or an override, finds texts
 * in a small table, and how the language managers write translations and fonts into scene labels.
 * The control is a shared singleton, so the fixture replaces it and reloads the table around each
 * test. Most tests go through Choose, which names a device language and makes the choice, before
 * they look texts up or translate labels. Frames have to run only where the managers are expected
 * to translate on their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "GameCoreFixture.h"
#include "TempFolder.h"
#include "core/CLanguageControl.h"
#include "core/CSingleton.h"
#include "core/InGameLanguageManager.h"
#include "core/LanguageManager.h"
#include "core/PopLanguageManager.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Resources.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Text.h"

namespace {

// Row 3 repeats the English text of row 1, so a lookup by text and one by code can give different
// answers. Row 4 has a comma inside quotes, and row 5 ends after its English cell to reach the
// fallback.
const char* kTable =
    "code,English,Korean,Japanese\n"
    "1,Play,플레이,プレイ\n"
    "2,Shop,상점,ショップ\n"
    "3,Play,두 번째,二番目\n"
    "4,\"Hello, friend\",안녕 친구,こんにちは\n"
    "5,Broken\n";

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
  public:
    // A null value removes the variable, while "" sets it to an empty text. The tests need both.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied, because the pointer from getenv may no longer hold it after
        // setenv or unsetenv.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again rather than left empty. Nested objects
    // for the same name unwind in reverse order, so each puts back what it found.
    ~ScopedEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace

class LanguageTest : public GameCoreEngineTest {
  protected:
    // The singleton outlives a test, so it starts over from a fresh control with the device check
    // undone and the table loaded.
    void SetUp() override {
        GameCoreEngineTest::SetUp();
        Control() = CLanguageControl{};
        CLanguageControl::ResetDeviceCheck();
        Control().LoadFromRows(CSVReader::Parse(kTable));
    }
    // Override, check and control are static or shared, so they are cleared here or the next test
    // would inherit this one's language.
    void TearDown() override {
        CLanguageControl::SetDeviceLanguageOverride(std::nullopt);
        CLanguageControl::ResetDeviceCheck();
        Control() = CLanguageControl{};
        GameCoreEngineTest::TearDown();
    }
    static CLanguageControl& Control() { return CSingleton<CLanguageControl>::Instance(); }
    // The reset comes first because CheckDevice keeps an earlier choice. This lets one test choose
    // several languages in turn; the override stays until the next call or the teardown.
    static void Choose(const char* device) {
        CLanguageControl::ResetDeviceCheck();
        CLanguageControl::SetDeviceLanguageOverride(std::string(device));
        CLanguageControl::CheckDevice();
    }
    engine::ui::Text& Label(const char* text, engine::Transform* parent = nullptr) {
        auto& label = m_scene->CreateObject(text, parent).AddComponent<engine::ui::Text>();
        label.SetText(text);
        label.SetFontSize(40.0f);
        return label;
    }
};

TEST_F(LanguageTest, LocaleNamesBecomeLanguageNames) {
    struct Case {
        const char* given;
        const char* language;
    };
    // Territory, charset and modifier do not matter: "fr_FR@euro" gives French. An unmatched code
    // gives "Unknown", not English; falling back to English belongs to the later choice.
    const std::vector<Case> cases = {
        {"ko_KR.UTF-8", "Korean"},   {"ja_JP", "Japanese"},
        {"en_US.UTF-8", "English"},  {"fr_FR@euro", "French"},
        {"zh_CN.GB2312", "Chinese"}, {"ko", "Korean"},
        {"ja-JP", "Japanese"},       {"C", "English"},
        {"POSIX", "English"},        {"C.UTF-8", "English"},
        {"Korean", "Korean"},        {"japanese", "Japanese"},
        {"xx_YY", "Unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLanguageControl::LanguageNameOf(c.given), c.language) << c.given;
}

TEST_F(LanguageTest, TheDeviceLanguageIsTheFirstSetVariableUnlessOverridden) {
    // An empty LC_ALL counts as not set, so LC_MESSAGES answers although LC_ALL exists.
    ScopedEnv all("LC_ALL", "");
    ScopedEnv messages("LC_MESSAGES", "ja_JP.UTF-8");
    ScopedEnv lang("LANG", "ko_KR.UTF-8");
    EXPECT_EQ(CLanguageControl::DeviceLanguage(), "Japanese");
    {
        ScopedEnv allSet("LC_ALL", "fr_FR.UTF-8");
        EXPECT_EQ(CLanguageControl::DeviceLanguage(), "French");
    }
    {
        // The inner LC_ALL is gone by now and the empty one is back, so without LC_MESSAGES the
        // answer comes from LANG.
        ScopedEnv noMessages("LC_MESSAGES", nullptr);
        EXPECT_EQ(CLanguageControl::DeviceLanguage(), "Korean");
        ScopedEnv noLang("LANG", nullptr);
        EXPECT_EQ(CLanguageControl::DeviceLanguage(), "English");
    }
    // LC_MESSAGES is ja_JP.UTF-8 again after the block, so Korean can come only from the override
    // or LANG, and LANG ranks lower.
    CLanguageControl::SetDeviceLanguageOverride(std::string("Korean"));
    EXPECT_EQ(CLanguageControl::DeviceLanguage(), "Korean");
}

TEST_F(LanguageTest, OnlyEnglishJapaneseAndKoreanAreChosen) {
    struct Case {
        const char* device;
        const char* chosen;
    };
    // French and Chinese are recognised as languages but are not offered, so they end in English
    // just like the unknown "xx".
    const std::vector<Case> cases = {{"Korean", "Korean"},   {"ja_JP", "Japanese"},
                                     {"English", "English"}, {"French", "English"},
                                     {"zh_TW", "English"},   {"xx", "English"}};
    for (const Case& c : cases) {
        Choose(c.device);
        EXPECT_EQ(Control().GetDefaultLang(), c.chosen) << c.device;
    }
}

TEST_F(LanguageTest, TheChoiceIsMadeOncePerRun) {
    Choose("Korean");
    CLanguageControl::SetDeviceLanguageOverride(std::string("Japanese"));
    // No reset precedes this call, so the new override is ignored and Korean stays.
    CLanguageControl::CheckDevice();
    EXPECT_EQ(Control().GetDefaultLang(), "Korean");
    EXPECT_TRUE(CLanguageControl::m_didCheckDevice);
}

TEST_F(LanguageTest, LookupsByEnglishTextTakeTheFirstRowAndLeaveUnknownTextsAlone) {
    Choose("Korean");
    // Rows 1 and 3 both match "Play"; the first one wins, so the result is not "두 번째".
    EXPECT_EQ(Control().GetTextByString("Play"), "플레이");
    EXPECT_EQ(Control().GetTextByString("Hello, friend"), "안녕 친구");
    EXPECT_EQ(Control().GetTextByString("Not in the table"), "Not in the table");
    // The match is case-sensitive, and a text that is already Korean is no key either; both come
    // back unchanged.
    EXPECT_EQ(Control().GetTextByString("play"), "play");
    EXPECT_EQ(Control().GetTextByString("플레이"), "플레이");
    Choose("Japanese");
    EXPECT_EQ(Control().GetTextByString("Play"), "プレイ");
    Choose("English");
    EXPECT_EQ(Control().GetTextByString("Shop"), "Shop");
}

TEST_F(LanguageTest, LookupsByCodeGiveTheTextOrNothing) {
    Choose("Japanese");
    EXPECT_EQ(Control().GetText(2), "ショップ");
    EXPECT_EQ(Control().GetText(3), "二番目");
    // No row has code 99, so the text is empty and the code shows up in the log.
    EXPECT_EQ(Control().GetText(99), "");
    EXPECT_TRUE(Logged("99"));
}

TEST_F(LanguageTest, ARowWithoutTheLanguageFallsBackToItsEnglishText) {
    Choose("Korean");
    EXPECT_EQ(Control().GetText(5), "Broken");
    EXPECT_EQ(Control().GetTextByString("Broken"), "Broken");
    EXPECT_TRUE(Logged("Korean"));
}

TEST_F(LanguageTest, TheTableIsReadFromTheGameContentOnce) {
    TempFolder folder;
    const std::filesystem::path& root = folder.Path();
    std::filesystem::create_directories(root / "tables");
    // The temporary stream closes at the end of the statement, so the whole table is on disk
    // before it is loaded.
    std::ofstream(root / "tables" / "language_table.csv") << kTable;
    // The resource root is global, so it is kept here and put back at the end.
    std::string previous = engine::Resources::Root();
    engine::Resources::SetRoot(root.string());
    CLanguageControl fresh;
    // This control is not the singleton, so the language is set directly instead of through the
    // device check.
    fresh.m_strLanguageCode = "Korean";
    fresh.LoadFromFile();
    EXPECT_TRUE(fresh.m_bLoadFromFile);
    // The heading line is not counted: six lines give five entries.
    EXPECT_EQ(fresh.languageDataFromCSVFile.size(), 5u);
    EXPECT_EQ(fresh.GetTextByString("Shop"), "상점");
    // A second load keeps what it has even if the file changed.
    std::ofstream(root / "tables" / "language_table.csv") << "code,English,Korean\n";
    // The file now holds just a heading, so reading it again would leave no entries.
    fresh.LoadFromFile();
    EXPECT_EQ(fresh.languageDataFromCSVFile.size(), 5u);
    engine::Resources::SetRoot(previous);
}

TEST_F(LanguageTest, KoreanScreensGetKoreanTextsAndTheKoreanFont) {
    Choose("Korean");
    engine::GameObject& popup = m_scene->CreateObject("Popup - Shop");
    engine::ui::Text& known = Label("Shop", &popup.GetTransform());
    engine::ui::Text& unknown = Label("Level 3", &popup.GetTransform());
    engine::GameObject& hidden = m_scene->CreateObject("Hidden", &popup.GetTransform());
    engine::ui::Text& inactive = Label("Play", &hidden.GetTransform());
    hidden.SetActive(false);
    // The fraction shows that the size is cut, not rounded: 31.7 becomes 31.
    known.SetFontSize(31.7f);

    LanguageManager::SetLanguagesToTexts(popup.GetTransform());
    EXPECT_EQ(known.GetText(), "상점");
    EXPECT_EQ(unknown.GetText(), "Level 3");
    EXPECT_EQ(inactive.GetText(), "플레이");
    // The font changes even on the label without a translation and on the one under an inactive
    // object.
    for (engine::ui::Text* t : {&known, &unknown, &inactive}) {
        EXPECT_EQ(t->FontFamily(), engine::FontLibrary::kKoreanFamily);
    }
    EXPECT_EQ(known.FontSize(), 31.0f);

    // Translating again changes nothing: the Korean text is no English source text.
    LanguageManager::SetLanguagesToTexts(popup.GetTransform());
    EXPECT_EQ(known.GetText(), "상점");
    EXPECT_EQ(inactive.GetText(), "플레이");
}

TEST_F(LanguageTest, OtherLanguagesUseTheOtherFont) {
    struct Case {
        const char* device;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"Japanese", "ショップ"}, {"French", "Shop"}, {"English", "Shop"}};
    for (const Case& c : cases) {
        Choose(c.device);
        engine::ui::Text& label = Label("Shop");
        // Starting from another family proves that the font is really written, even when the text
        // stays English.
        label.SetFontFamily("Whatever");
        LanguageManager::SetLanguagesToTexts(label.GetTransform());
        EXPECT_EQ(label.GetText(), c.text) << c.device;
        EXPECT_EQ(label.FontFamily(), engine::FontLibrary::kDefaultFamily) << c.device;
    }
}

TEST_F(LanguageTest, TheLobbyManagersFontsServeEveryScreen) {
    Choose("Korean");
    // The fonts set on this component replace the library's families, also for labels translated
    // through the static call.
    auto& lobby = m_scene->CreateObject("LanguageManager").AddComponent<LanguageManager>();
    lobby.krFont = "Lobby Korean";
    lobby.enFont = "Lobby Other";
    EXPECT_EQ(lobby.ReturnFont(), "Lobby Korean");
    engine::ui::Text& label = Label("Play");
    LanguageManager::SetLanguagesToTexts(label.GetTransform());
    EXPECT_EQ(label.FontFamily(), "Lobby Korean");
    Choose("Japanese");
    EXPECT_EQ(lobby.ReturnFont(), "Lobby Other");
    EXPECT_EQ(LanguageManager::GetSpecificWordToTexts("Shop"), "ショップ");
}

TEST_F(LanguageTest, AnUnknownChosenCodeLeavesLabelsAsTheyAre) {
    // Writing the code directly gets past the device check, which would have turned an unknown
    // language into English.
    Control().m_strLanguageCode = "Klingon";
    engine::ui::Text& label = Label("Shop");
    label.SetFontFamily("Original");
    LanguageManager::ChangeFontRatio({&label});
    EXPECT_EQ(label.GetText(), "Shop");
    EXPECT_EQ(label.FontFamily(), "Original");
    // An empty code reads as the default, English.
    Control().m_strLanguageCode = "";
    EXPECT_EQ(Control().GetDefaultLang(), "English");
}

TEST_F(LanguageTest, ManagersTranslateTheirScreensWhenTheyStart) {
    Choose("Japanese");
    // The lobby's manager translates everything under the object tagged "RootObject".
    engine::GameObject& root = m_scene->CreateObject("Canvas");
    root.SetTag(LanguageManager::kRootTag);
    engine::GameObject& hidden = m_scene->CreateObject("Drawer", &root.GetTransform());
    engine::ui::Text& lobbyLabel = Label("Shop", &hidden.GetTransform());
    // An inactive drawer must still be translated, or it would open in English.
    hidden.SetActive(false);
    auto& lobby = m_scene->CreateObject("LanguageManager").AddComponent<LanguageManager>();

    // The puzzle scene's manager translates what lies under its own object.
    engine::GameObject& hud = m_scene->CreateObject("HUD");
    engine::ui::Text& hudLabel = Label("Play", &hud.GetTransform());
    // This label lies under neither the tagged root nor a manager's object, so it stays English
    // although the table has its text.
    engine::ui::Text& outside = Label("Shop");
    hud.AddComponent<InGameLanguageManager>();

    // A popup's manager does the same for the popup.
    engine::GameObject& popup = m_scene->CreateObject("Popup - Quit");
    engine::ui::Text& popupLabel = Label("Hello, friend", &popup.GetTransform());
    popup.AddComponent<PopLanguageManager>();

    Frame();
    EXPECT_EQ(lobbyLabel.GetText(), "ショップ");
    // Just the label under the tagged root is collected, not those of the HUD, the popup or the
    // outside.
    EXPECT_EQ(lobby.textList.size(), 1u);
    EXPECT_EQ(hudLabel.GetText(), "プレイ");
    EXPECT_EQ(popupLabel.GetText(), "こんにちは");
    EXPECT_EQ(outside.GetText(), "Shop");
}
