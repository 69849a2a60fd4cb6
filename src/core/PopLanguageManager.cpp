/*
 * Chooses the language in Awake before Start translates the popup, since the translation looks up
 * the chosen language's text.
 */
#include "core/PopLanguageManager.h"

#include "core/CLanguageControl.h"
#include "core/CSingleton.h"
#include "core/LanguageManager.h"

void PopLanguageManager::Awake() {
    CSingleton<CLanguageControl>::Instance().LoadFromFile();
    CLanguageControl::CheckDevice();
}

void PopLanguageManager::Start() {
    LanguageManager::SetLanguagesToTexts(GetTransform());
}
