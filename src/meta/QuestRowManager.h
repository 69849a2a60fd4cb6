#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// One row of the quest list: the quest's number, name, description and picture, and while it is
// the open site its progress (the whole gold balance against the price, not capped). A row shows
// done, in progress or locked (dimmed, not tappable) by QuestRoad::RowState.
class QuestRowManager : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> titleText, questLevelText, questBuildingDescription,
        progressValueText;
    engine::Ref<engine::ui::Image> buildingImage;
    engine::Ref<engine::GameObject> progressGroup;
    engine::Ref<engine::ui::Button> rowButton;

    // Shows quest `i_index` (texts, picture, state) with site `construction` open and `gold`.
    void SetQuestProgressByData(int i_index, int construction, int gold);
    int Index() const { return m_index; }

  private:
    int m_index = -1;
};
