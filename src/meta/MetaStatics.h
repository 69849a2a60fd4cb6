#pragma once

// The meta game's statics. No scene owns them: each is kept for the whole process; the test
// environment resets them all before every test.
//   SkinDataManager: the three skin tables and the selected skins
//       read once per run on first use; a purchase or a selection updates them in place
//   TodayMissionData: today's mission
//       loaded on first use; it reloads itself when the day changes
void ResetMetaStatics();
