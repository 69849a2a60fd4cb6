/*
 * Puts the HUD's static state back to its starting values, in two groups by lifetime.
 */
#include "ingame_ui/InGameUiStatics.h"

#include "core/CDefine.h"
#include "ingame_ui/GameResultShowManager.h"
#include "ingame_ui/InGameUIManager.h"

void ResetInGameUiStatics() {
    // A count left above zero would make UseItem return at once.
    InGameUIManager::i_drawerCounter = 0;
    InGameUIManager::InitItemTouch();
    InGameUIManager::b_continuePopupOccured = false;
    GameResultShowManager::Reset();
}

void ResetInGameUiProcessStatics() {
    InGameUIManager::i_isShowingPreview = 0;
    InGameUIManager::i_adRemainedTimerValue = CDefine::PREV_TIMER_SECONDS;
}
