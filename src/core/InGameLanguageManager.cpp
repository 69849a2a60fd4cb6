/*
 * Prepares the language in Awake and translates in Start, because the labels' text and font both
 * depend on the chosen language.
 */
#include "core/InGameLanguageManager.h"

#include "core/CLanguageControl.h"
#include "core/CSingleton.h"
#include "core/LanguageManager.h"

void InGameLanguageManager::Awake() {
    CSingleton<CLanguageControl>::Instance().LoadFromFile();
    CLanguageControl::CheckDevice();
}

void InGameLanguageManager::Start() {
    std::vector<engine::ui::Text*> labels = GetComponentsInChildren<engine::ui::Text>(true);
    // Clearing first keeps a repeated start from listing labels twice.
    textList.clear();
    for (engine::ui::Text* text : labels)
        textList.emplace_back(*text);
    LanguageManager::ChangeFontRatio(labels);
}
