#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// "Popup - Notice", shown in the start scene until the player has agreed: a check box and a
// confirm button that stays disabled while the box is not ticked. Confirming stores the
// agreement and leaves the start scene at once, without the version check.
class NoticePopupManager : public engine::Behaviour {
  public:
    bool agreeNotice = false;
    engine::Ref<engine::ui::Image> checkImage;
    engine::SpritePtr checkSprite;
    engine::SpritePtr uncheckSprite;
    engine::Ref<engine::ui::Button> confirmButton;

    // The confirm button starts disabled; the texts are translated.
    void Start() override;
    // Ticks or unticks the box; the confirm button follows it.
    void CheckBoxButton();
    // Stores the agreement and leaves the start
    // scene. Once only, and only while the box is ticked.
    void AgreeNoticeAndStartGameButton();

  private:
    void ShowCheck();
    bool m_confirmed = false;
};
