#pragma once

// The puzzle board's statics, reset when the puzzle scene is built, so a second game in the same
// process starts as the first did:
//   ScoreManager::comboCount, ScoreManager::i_myFinalScore      0
//   InGameManager::b_isGameOvered                                false
//   AnimationEventReceiver::hit, CObjectPoolingManager::_instance  null
//   InGameData: no cells, bricks or pending moves until the scene's controller creates the
//   board; the mirrored counters back to their defaults (every get reads the store again, so
//   nothing stored is lost).
// None of them is kept for the whole process.
void ResetBoardStatics();
