/*
 * Fills one result row, skipping any text or image reference that is unset.
 */
#include "ingame_ui/GameResultRowManager.h"

#include "core/LanguageManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame_ui/GameResultShowManager.h"

void GameResultRowManager::Setup(const std::string& titleKey, const std::string& cashSprite) {
    if (rowTitle) rowTitle->SetText(titleKey);
    if (rowCashTypeSprite) rowCashTypeSprite->SetSprite(cashSprite);
    ShowValue(0);
    // Runs after the title is set, because the key placed in that text is what gets localised.
    LanguageManager::SetLanguagesToTexts(GetTransform());
}

void GameResultRowManager::ShowValue(int value) {
    if (rowValue) rowValue->SetText(GameResultShowManager::CountText(value));
}
