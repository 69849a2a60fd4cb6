/*
 * Empties each static in turn; an empty motor function puts haptics back to logging requests.
 */
#include "app/AppStatics.h"

#include "app/HapticFeedback.h"
#include "app/LaunchProcessManager.h"
#include "app/SettingStatusManager.h"

void ResetAppStatics() {
    SettingStatusManager::MusicManager.Reset();
    SettingStatusManager::m_Audio.Reset();
    HapticFeedback::SetMotor({});
    LaunchProcessManager::ResetForTests();
}
