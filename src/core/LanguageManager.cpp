/*
 * Turns labels into the chosen language by using their current text as the lookup key. The public
 * entry points gather labels and pass them to ChangeFontRatio, which checks the language and hands
 * over to ChangeFontTo for the actual change. The language table must be loaded and the language
 * chosen before any of this runs.
 */
#include "core/LanguageManager.h"

#include <array>

#include "core/CLanguageControl.h"
#include "core/CSingleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

// Compared exactly, so case counts; a language missing here leaves labels with their old font as
// well as their old text.
constexpr std::array<std::string_view, 6> kKnownLanguages{
    "Korean", "Japanese", "English", "Chinese", "ChineseTraditional", "ChineseSimplified"};

// Drops references whose label is gone and keeps the order of the rest.
std::vector<engine::ui::Text*> Live(const std::vector<engine::Ref<engine::ui::Text>>& refs) {
    std::vector<engine::ui::Text*> out;
    for (const auto& ref : refs) {
        if (engine::ui::Text* text = ref.Get()) out.push_back(text);
    }
    return out;
}

}  // namespace

void LanguageManager::Start() {
    // Without a tagged root the list set by the scene is used as it stands.
    if (engine::GameObject* root = engine::GameObject::FindWithTag(kRootTag)) {
        textList.clear();
        for (engine::ui::Text* text : root->GetComponentsInChildren<engine::ui::Text>(true)) {
            textList.emplace_back(*text);
        }
    }
    ChangeFontRatio(Live(textList));
}

void LanguageManager::SetLanguagesToTexts(engine::Transform& myTransform) {
    ChangeFontRatio(myTransform.GetGameObject().GetComponentsInChildren<engine::ui::Text>(true));
}

void LanguageManager::ChangeFontRatio(const std::vector<engine::ui::Text*>& myTextList) {
    std::string language = CSingleton<CLanguageControl>::Instance().GetDefaultLang();
    for (std::string_view known : kKnownLanguages) {
        if (language == known) {
            ChangeFontTo(myTextList, 1.0f);
            return;
        }
    }
}

void LanguageManager::ChangeFontTo(const std::vector<engine::ui::Text*>& myTextList, float ratio) {
    const CLanguageControl& language = CSingleton<CLanguageControl>::Instance();
    // Looked up once before the loop, since the labels share one font and the lookup searches for
    // a manager.
    std::string font = CurrentFont();
    for (engine::ui::Text* text : myTextList) {
        if (!text) continue;
        text->SetFontFamily(font);
        text->SetText(language.GetTextByString(text->GetText()));
        // The cast drops the fraction even at ratio 1: size 20.5 becomes 20, and 25 at ratio 0.9
        // becomes 22.
        text->SetFontSize(static_cast<float>(static_cast<int>(text->FontSize() * ratio)));
    }
}

std::string LanguageManager::ReturnFont() const {
    return CSingleton<CLanguageControl>::Instance().GetDefaultLang() == "Korean" ? krFont : enFont;
}

std::string LanguageManager::GetSpecificWordToTexts(std::string_view myWord) {
    return CSingleton<CLanguageControl>::Instance().GetTextByString(myWord);
}

std::string LanguageManager::CurrentFont() {
    if (LanguageManager* lobby = engine::FindObjectOfType<LanguageManager>()) {
        return lobby->ReturnFont();
    }
    // A scene without the lobby (the start scene, a test) still shows each language in the font
    // that has its glyphs.
    return engine::FontLibrary::DefaultFamilyFor(
        CSingleton<CLanguageControl>::Instance().GetDefaultLang());
}
