#include "core/PopLanguageManager.h"

#include "core/LanguageManager.h"

void PopLanguageManager::Start() {
    LanguageManager::SetLanguagesToTexts(GetTransform());
}
