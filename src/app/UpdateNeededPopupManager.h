#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// "Popup - UpdateGamePopup": the start scene stops here when a later version is published. It
// shows both versions and opens the game's store page; there is no way on into the game.
class UpdateNeededPopupManager : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> currentVersionValueText;
    engine::Ref<engine::ui::Text> remoteVersionValueText;
    engine::Ref<engine::ui::Button> getUpdatesButton;

    // Shows "v" and each version; translates the popup.
    void Start() override;
    // Opens this game's store page through the platform; the app stays where it is.
    void MoveToMarketToUpdate();
};
