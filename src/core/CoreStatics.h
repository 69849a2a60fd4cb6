#pragma once

// The game-data statics. No scene owns them: each is kept for the whole process and has its own
// reset point in the game; the test environment resets them all before every test.
//   CLanguageControl (its one instance, the device check, the --lang override)
//       the language is chosen once per run, at start-up; the table is read on first use
//   GameDataManager::brickChanceTableList, b_brickChanceTableRead
//       the brick chance table is read once per run, on the first draw
//   CPrefs' board size source: set by the board when it creates its lists
// The statistics store keeps no state of its own: every read goes to the preference store.
void ResetCoreStatics();
