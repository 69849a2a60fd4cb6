#include "TestEnvironment.h"
#include "app/AppStatics.h"
#include "board/BoardStatics.h"
#include "core/CoreStatics.h"
#include "ingame_ui/HudBoardLink.h"
#include "ingame_ui/InGameUiStatics.h"
#include "meta/MetaStatics.h"
#include "services/ServicesStatics.h"

namespace testsupport {

// Every game module's statics, those the scenes reset when they are built and those kept for
// the whole process alike.
void ResetGameStatics() {
    ResetBoardStatics();
    ResetInGameUiStatics();
    ResetInGameUiProcessStatics();
    ResetMetaStatics();
    ResetServicesStatics();
    ResetAppStatics();
    ResetCoreStatics();
    // The board speaks to the HUD as the puzzle scene wires it, so a fixture that builds both
    // by hand has them connected too (the wiring is process-wide and holds no state).
    hud_board_link::Connect();
}

}  // namespace testsupport
