/*
 * Fills one row of the quest list from its table entry and the state rule. The open site and the
 * gold come in as arguments, so a row follows a change in either only when it is filled again.
 */
#include "meta/QuestRowManager.h"

#include <string>

#include "core/LanguageManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/QuestBuildingData.h"
#include "meta/QuestRoad.h"
#include "meta/TownSprites.h"

namespace {

constexpr engine::Color kShown{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kLocked{0.0f, 0.0f, 0.0f, 0.5f};

}  // namespace

void QuestRowManager::SetQuestProgressByData(int i_index, int construction, int gold) {
    m_index = i_index;
    const QuestBuildingData* quest = QuestBuildingTable::Find(i_index);
    // The index is already stored, so for an unknown quest Index() returns it while texts, picture
    // and button keep their earlier look.
    if (quest == nullptr) return;
    if (questLevelText) questLevelText->SetText(std::to_string(i_index + 1));
    if (titleText) titleText->SetText(LanguageManager::GetSpecificWordToTexts(quest->s_title));
    if (questBuildingDescription) {
        questBuildingDescription->SetText(
            LanguageManager::GetSpecificWordToTexts(quest->s_description));
    }
    if (progressValueText) {
        progressValueText->SetText(QuestRoad::UncappedProgressText(gold, quest->i_targetValue));
    }
    // With site 3 open, row 2 is done, row 3 (numbered 4 on screen) in progress and row 4 locked.
    const e_QuestRowState state = QuestRoad::RowState(i_index, construction);
    if (buildingImage) {
        // Loaded when the row first shows in the open drawer.
        buildingImage->SetSpriteWhenSeen(state == e_QuestRowState::inProgress
                                             ? std::string(TownSprites::kConstructionPicture)
                                             : TownSprites::QuestPicture(i_index));
        // Set in every state, so a row dimmed earlier turns white once its quest opens.
        buildingImage->SetColor(state == e_QuestRowState::locked ? kLocked : kShown);
    }
    if (rowButton) rowButton->SetInteractable(state != e_QuestRowState::locked);
    if (progressGroup) progressGroup->SetActive(state == e_QuestRowState::inProgress);
}
