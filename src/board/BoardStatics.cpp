/*
 * Plain assignments and resets put the board's shared values back to their starting state before a
 * new board is built.
 */
#include "board/BoardStatics.h"

#include "board/AnimationEventReceiver.h"
#include "board/CObjectPoolingManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/ScoreManager.h"

void ResetBoardStatics() {
    ScoreManager::comboCount = 0;
    ScoreManager::i_myFinalScore = 0;
    InGameManager::b_isGameOvered = false;
    // Dropped so that a lookup in the new scene does not begin from an object of the previous one.
    AnimationEventReceiver::hit.Reset();
    CObjectPoolingManager::_instance.Reset();

    InGameData::i_shootCount = 0;
    InGameData::i_highestCombo = 0;
    InGameData::f_inGameBrickMergeValue = 0.0f;
    InGameData::i_inGameBrickMergeCount = 0;
    InGameData::i_currentPlaySecond = 0;
    InGameData::f_brickBoardPositionY = -3.04f;
    InGameData::i_inGameContinuable = 0;
    InGameData::e_gameStatus = e_GameStatus::isEnded;
    // No board exists until the scene's controller creates its lists.
    InGameData::i_BrickMatrixList.clear();
    // Leftover entries would count as moves still running in the next game.
    InGameData::b_BrickMovingList.clear();
    InGameData::g_BrickMatrixList.clear();
}
