#pragma once

// The services' statics. No scene owns them: each is kept for the whole process; the test
// environment resets them all before every test.
//   AnalyticsManager::b_isDone, s_available: the analytics start-up ran once per run
//   VersionManager::currentVersionString, remoteVersionString: set at start-up and when the
//       remote configuration arrives
void ResetServicesStatics();
