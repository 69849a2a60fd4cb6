// The chosen language reaches every label of the puzzle and of its popups: each text a player
// can read is the chosen language's text of some row of the language table (numbers and symbols
// aside), in English, Korean and Japanese alike.
#include <filesystem>
#include <set>

#include "PuzzleFixture.h"
#include "core/CSVReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/Text.h"
#include "scenes/StandInPopups.h"

namespace {

// The letters of a text: numbers, punctuation, spaces and symbols (stars, arrows) taken out, so
// "Best 1,234" and "Best" compare equal and a row "Your first {0} brick!" matches its label.
std::string Letters(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (size_t k = 1; k < len && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const bool latin =
            (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp < 0x2000);
        // Hangul, kana, CJK ideographs (not the CJK symbols and punctuation block).
        const bool cjk = cp >= 0x3040 && !(cp >= 0xFF00 && cp <= 0xFF20);
        if (latin || cjk) out += text.substr(i, len);
        i += len;
    }
    return out;
}

class LanguageTest : public PuzzleTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override { language = GetParam(); }

    // The language's column of the table (read once the game has opened its assets).
    void ReadColumn() {
        for (const CSVRow& row : CSVReader::Read("language_table")) {
            const std::string text = row.GetString(language);
            if (!text.empty()) column.insert(Letters(text));
        }
        ASSERT_GT(column.size(), 100u);
    }

    // Every visible label (active, not faded out) whose letters are no text of the language.
    std::vector<std::string> Untranslated(const std::string& screen) {
        std::vector<std::string> bad;
        for (engine::ui::Text* text :
             engine::SceneManager::Current()->FindObjectsOfType<engine::ui::Text>(false)) {
            if (!text->GetGameObject().ActiveInHierarchy() || text->GetColor().a < 0.05f) continue;
            const std::string letters = Letters(text->GetText());
            if (letters.empty() || column.count(letters)) continue;
            bad.push_back(screen + ": " + text->GetGameObject().Path() + " = \"" + text->GetText() +
                          "\"");
        }
        return bad;
    }

    void ExpectTranslated(const std::string& screen) {
        for (const std::string& line : Untranslated(screen))
            ADD_FAILURE() << GetParam() << ": " << line;
    }

    void ShowAndCheck(const std::string& popup) {
        engine::ui::PopupManager::ShowPopup(popup, false);
        game->Advance(0.5);
        ASSERT_TRUE(game->PopupVisible(popup));
        ExpectTranslated(popup);
        engine::ui::PopupManager::HidePopup(popup);
        game->Advance(0.5);
    }

    void Screenshot(const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::path(QUILL_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        const std::string file = "result_" + language + "_" + name + ".png";
        game->Ok({{"cmd", "screenshot"}, {"path", (folder / file).string()}});
    }

    std::set<std::string> column;
};

TEST_P(LanguageTest, EveryLabelOfThePuzzleAndItsPopupsIsInTheChosenLanguage) {
    SavedGame saved;
    saved.Cell(30, 2).Cell(31, 4);
    Open(saved);
    ReadColumn();
    ASSERT_TRUE(game->WaitUntilAtRest());
    ExpectTranslated("puzzle");
    EXPECT_EQ(game->State().value("language", ""), GetParam());

    ASSERT_TRUE(game->Tap("MenuButton"));
    game->Advance(0.5);
    ExpectTranslated("menu");
    ASSERT_TRUE(game->Tap("ResumeButton"));
    game->Advance(0.5);

    for (const char* popup : {"Popup - WantQuit", "Popup - Continue", "Popup - New_Building"})
        ShowAndCheck(popup);
    for (const scenes::StandInPopup& standIn : scenes::kStandInPopups)
        ShowAndCheck(standIn.name);
    // Last: closing the result popup opens the result screen.
    ShowAndCheck("Popup - GameOver");
}

// The result screen's two pages of a real game's end (a full column, the continue refused),
// with a building under construction; each page is also kept as a screenshot to look at.
TEST_P(LanguageTest, BothPagesOfTheResultScreenAreInTheChosenLanguage) {
    SavedGame saved;
    const int values[] = {64, 128, 256, 512, 1024, 2048, 4096};
    for (int row = 0; row < 7; ++row)
        saved.Cell(row * 5, values[row]);
    saved.queue = {8, 16, 32, 2, 2};
    saved.Int("QUEST_CONSTRUCTION_PROGRESS_VALUE", 3).Int("CASH_GOLD_KEY", 400);
    Open(saved);
    ReadColumn();
    game->Advance(0.5);
    ASSERT_TRUE(game->Tap("Popup - Continue/CloseButton"));
    game->Advance(0.5);
    ASSERT_TRUE(game->PopupVisible("Popup - GameOver")) << game->State().dump();
    ExpectTranslated("game over");
    Screenshot("gameover");
    ASSERT_TRUE(game->Tap("Popup - GameOver/OkButton"));
    game->Advance(4.5);
    ASSERT_TRUE(game->Board()["result"].value("next", false)) << game->State().dump();
    ExpectTranslated("result page 1");
    Screenshot("page1");
    ASSERT_TRUE(game->Tap("NextButton"));
    game->Advance(1.3);
    Screenshot("coins");
    game->Advance(2.0);
    ExpectTranslated("result page 2");
    Screenshot("page2");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest,
                         ::testing::Values("English", "Korean", "Japanese"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
