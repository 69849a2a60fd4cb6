#pragma once

// The puzzle HUD's statics.
//
// Reset when the puzzle scene is built (ResetInGameUiStatics):
//   InGameUIManager::i_drawerCounter                      0
//   the three item flags (b_touched...ItemToUse)          false
//   InGameUIManager::b_continuePopupOccured               false
//
// Kept for the whole process (ResetInGameUiProcessStatics, called by the test environment only):
//   InGameUIManager::i_isShowingPreview, i_adRemainedTimerValue: the preview mirrors. Every read
//   refreshes them from the store, so an unlocked preview carries on across a reload of the
//   puzzle; a fresh process starts from their defaults and reads the store again.
void ResetInGameUiStatics();
void ResetInGameUiProcessStatics();
