#include "core/InGameLanguageManager.h"

#include "core/LanguageManager.h"

void InGameLanguageManager::Start() {
    std::vector<engine::ui::Text*> labels = GetComponentsInChildren<engine::ui::Text>(true);
    textList.clear();
    for (engine::ui::Text* text : labels)
        textList.emplace_back(*text);
    LanguageManager::ChangeFontRatio(labels);
}
