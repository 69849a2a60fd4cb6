/*
 * Returns the process-wide game-data statics to their starting state.
 */
#include "core/CoreStatics.h"

#include "core/CLanguageControl.h"
#include "core/CPrefs.h"
#include "core/CSingleton.h"
#include "core/GameDataManager.h"

void ResetCoreStatics() {
    // Assigns over the existing object, so references to the single instance stay valid.
    CSingleton<CLanguageControl>::Instance() = CLanguageControl();
    CLanguageControl::ResetDeviceCheck();
    CLanguageControl::SetDeviceLanguageOverride(std::nullopt);
    CPrefs::SetBrickListSizeSource(nullptr);
    GameDataManager::brickChanceTableList.clear();
    // Cleared together with the list, so flag and contents agree.
    GameDataManager::b_brickChanceTableRead = false;
}
