#pragma once

// The services' statics. No scene owns them: each is kept for the whole process; the test
// environment resets them all before every test.
//   AnalyticsManager::b_isDone, s_available: the analytics start-up ran once per run
//   VersionManager::currentVersionString, remoteVersionString: set at start-up and when the
//       remote configuration arrives
//   GameServiceManager::isInitialized: the game-service plugin was set up in this run
//   SocialSdkStarter's time scale found when the social SDK covered the game
//   the desktop stand-ins of the ads, game-service and social SDKs (their settings, counters,
//       sign-in and loaded advertisements), the SDKs installed in their place, and the links
//       opened in this run
void ResetServicesStatics();
