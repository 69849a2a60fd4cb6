#pragma once

// The app's statics. No scene owns them: each is kept for the whole process; the test
// environment resets them all before every test.
//   SettingStatusManager::MusicManager, m_Audio: the sound manager's sources (they read as null
//       once their object is gone)
//   HapticFeedback's motor: installed once at start-up by the platform
void ResetAppStatics();
