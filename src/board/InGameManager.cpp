// Start-up, resume and the highest level of the puzzle controller.
//
// Start-up runs in Awake, in a fixed order that later steps rely on: the pool must exist before
// the first brick is taken from it, the board lists before the saved cells are read into them,
// the queue before the first brick takes its value. Start (after every component of the scene
// exists) rescans the whole board, so a board left by a kill in the middle of a merge finishes
// that merge before the first shot.
#include "board/InGameManager.h"

#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "board/InGameManagerCalls.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "core/TimeManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"

void InGameManager::Awake() {
    engine::Input::SetMultiTouchEnabled(false);
    TimeManager::ResetTimeScale();
    b_isGameOvered = false;

    // The pool is a copy of its template; a scene that already holds a pool keeps it.
    if (!ingame_calls::Pool(false)) {
        if (engine::Prefabs::Has(s_objectPoolTemplateName)) {
            engine::Prefabs::Make(s_objectPoolTemplateName, GetGameObject().GetScene(),
                                  ObjPoolParent.Get());
        } else {
            engine::log::Error("the object pool template \"{}\" is not registered",
                               s_objectPoolTemplateName);
        }
    }

    InitHighestLevelValue();
    InGameData::InitializeAllLists();
    InitBrickTurnToInvisible();
    InitBrickPreviewNumber();
    InitBrickStartPosition();
    InitBrickDownTweener();
    LoadSavedBrickListData();
    selectedSkinData = ingame_calls::SelectedBrickSkin();

    if (StatisticsData::IsPlayingTutorial()) {
        TurnOffTouchPannelCollider();
        ingame_calls::HudTurnOffAllButtons();
        InGameData::SetContinueGameImpossible();
        UpdateTutorialContents();
    }
}

void InGameManager::Start() {
    CheckLastAction();
}

void InGameManager::OnApplicationQuit() {
    SaveBrickPosition();
}

void InGameManager::LoadSavedBrickListData() {
    const e_GameStatus status = InGameData::GetGameStats();
    if (StatisticsData::GetTutorialProgressCount() == 9) {
        // The tutorial's first game always starts fresh, whatever was stored.
        ingame_calls::HudResetAdRemainTimer();
        StatisticsData::ResetCurrentScore();
    } else if (status == e_GameStatus::isPlaying) {
        SetBrickPositionAtLastPosition();
        LoadBrickArray();
        AssignBricksByArray();
        LoadANewBrick(e_GameStatus::isPlaying, e_BrickStatus::Load);
        return;
    }
    // A fresh game: nothing of an earlier one may come back later as a ghost brick.
    CPrefs::ClearSavedDataInArray();
    InGameData::SaveGameStatus(e_GameStatus::isPlaying);
    InGameData::ResetGameResultData();
    LoadANewBrick(e_GameStatus::isEnded, e_BrickStatus::Load);
}

void InGameManager::LoadBrickArray() {
    for (int i = 0; i < CDefine::i_sizeOfDefaultList; ++i) {
        int value = CPrefs::ReturnIndexValue(i);
        if (value != 0 && !InGameData::IsBrickValue(value)) {
            // Damage, not a brick: the cell reads as empty (and is saved so when rebuilt).
            engine::log::Warn("saved cell {} holds {}, no brick value; read as empty", i, value);
            value = 0;
        }
        InGameData::SetCell(i, value, InGameData::GetBrickObjectAtIndex(i));
    }
}

void InGameManager::AssignBricksByArray() {
    CObjectPoolingManager* pool = ingame_calls::Pool(true);
    if (!pool || !t_brickPosition) return;
    int order = 999;
    for (int i = 0; i < CDefine::i_sizeOfDefaultList; ++i, order -= 10) {
        const int value = InGameData::GetBrickValueAtIndex(i);
        if (value == 0) continue;
        if (i >= t_brickPosition->ChildCount()) {
            engine::log::Error("the board has no anchor for cell {}", i);
            continue;
        }
        const engine::Vec2 launcher = LauncherPosition(i_lastBrickDropPosValue);
        engine::GameObject* obj =
            ingame_calls::TakeFromPool(CDefine::NEW_BRICK, engine::Vec3(launcher.x, launcher.y));
        if (!obj) continue;
        BrickManager* brick = obj->GetComponent<BrickManager>();
        if (!brick) {
            engine::log::Error("a pooled \"{}\" carries no BrickManager", CDefine::NEW_BRICK);
            continue;
        }
        if (auto* trail = obj->GetComponent<engine::TrailRenderer>()) {
            trail->SetEmitting(false);
            trail->Clear();
        }
        if (auto* own = obj->GetComponent<engine::BoxCollider2D>()) own->SetEnabled(false);
        brick->e_myMovingStatus = e_BrickMoveStatus::CanMove;
        if (engine::SpriteRenderer* image = ingame_calls::BrickImage(*brick)) {
            image->SetSprite(ingame_calls::BrickSprite(value));
            image->SetColor(engine::Color{1, 1, 1, 1});
            image->SetSortingLayerName("Brick");
            image->SetSortingOrder(order + 1);
        }
        if (engine::SpriteRenderer* back = ingame_calls::BrickBackground(*brick)) {
            back->SetSortingOrder(order);
        }
        brick->i_brickManagerIndex = i;
        engine::Transform& anchor = t_brickPosition->GetChild(i);
        obj->GetTransform().SetParent(t_brickPosition.Get(), true);
        obj->GetTransform().SetWorldPosition(anchor.WorldPosition());
        InGameData::SetCell(i, value, obj);
        brick->TurnOnGameOverChecker();
    }
}

void InGameManager::InitBrickTurnToInvisible() {
    if (!t_brickPosition) return;
    for (int i = 0; i < t_brickPosition->ChildCount(); ++i) {
        if (auto* sprite = t_brickPosition->GetChild(i)
                               .GetGameObject()
                               .GetComponent<engine::SpriteRenderer>()) {
            sprite->SetAlpha(0.0f);
        }
    }
}

// ---- Highest level ----

int InGameManager::GetHighestLevelReferenceValue() {
    i_highestLevelReferenceValue = CPrefs::Store().GetInt(CDefine::HIGHEST_BRICK_LEVEL_KEY, 0);
    return i_highestLevelReferenceValue;
}

void InGameManager::SetHighestLevelReferenceValue(int value) {
    i_highestLevelReferenceValue = value;
    CPrefs::Store().SetInt(CDefine::HIGHEST_BRICK_LEVEL_KEY, value);
}

void InGameManager::InitHighestLevelValue() {
    if (GetHighestLevelReferenceValue() == 0) {
        SetHighestLevelReferenceValue(CDefine::i_levelReferenceValue);
    }
}

void InGameManager::SaveHighestBrickLevel() {
    for (int i = 0; i < CDefine::i_sizeOfDefaultList; ++i) {
        const int value = InGameData::GetBrickValueAtIndex(i);
        if (value > 0) SaveHighestBrickLevel(CDefine::ReturnBrickLevelInt(value));
    }
}

void InGameManager::SaveHighestBrickLevel(int level) {
    if (level <= 0) return;
    ingame_calls::ReportSkinProgress(selectedSkinData, level);
    if (i_highestLevel >= level) return;
    i_highestLevel = level;
    if (GetHighestLevelReferenceValue() < level) {
        TimeManager::StopTimeScale();
        SetHighestLevelReferenceValue(level);
        ingame_calls::HudShowPopupWithOverlay(CDefine::NEW_BUILDING_POPUP);
    }
}
