// The brick queue: the waiting brick at the launcher and the four previews behind it.
//
// Two copies of the queue exist. The in-memory one (s_BrickPreviewList) is drawn at start-up
// and feeds the first brick of a fresh game and every brick of the tutorial. The stored one
// ("PVK0" waiting brick, "PVK1".."PVK4" previews) is the working copy of normal play: after the
// first brick every new brick shifts it by one, so a game resumed after a kill shows exactly the
// queue the player saw.
#include <string>

#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/InGameManagerCalls.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/GameDataManager.h"
#include "core/StatisticsData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"

namespace {

int ParseQueueValue(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return 0;
    }
}

// The 256-brick offer of a fresh game, half a second after its first brick.
engine::Routine ShowAd256PopupLater() {
    co_await engine::WaitForSeconds(0.5f);
    ingame_calls::HudShowPopup(CDefine::AD_WITH256_BUILDING_POPUP);
}

}  // namespace

float InGameManager::ReturnBrickValue(float f) {
    return CDefine::ReturnPowValue(f);
}

std::string InGameManager::DrawQueueValue() {
    const float value = ReturnBrickValue(static_cast<float>(GameDataManager::ReturnRandValue()));
    return std::to_string(static_cast<int>(value));
}

int InGameManager::StoredQueueValue(int slot) {
    const int value = CPrefs::LoadPreviewBrickValueToInt(slot);
    if (InGameData::IsBrickValue(value)) return value;
    // A slot cleared to "0" (or never written) can only be met after a kill between the writes
    // of a fresh start, any other value only after damage; a new draw keeps the waiting brick a
    // real brick.
    const std::string drawn = DrawQueueValue();
    engine::log::Warn("stored queue slot {} held {}, no brick; drew {}", slot, value, drawn);
    CPrefs::SavePreviewBrickValue(slot, drawn);
    return ParseQueueValue(drawn);
}

void InGameManager::InitBrickPreviewNumber() {
    s_BrickPreviewList.clear();
    for (int i = 0; i < 4; ++i) {
        s_BrickPreviewList.push_back(DrawQueueValue());
        ShowPreviewSlot(i, ParseQueueValue(s_BrickPreviewList.back()));
    }
}

void InGameManager::InitBrickStartPosition() {
    v2_brickPositionTrf.assign(BrickTouchPannel.size(), engine::Vec2{});
    if (!t_shootPosition) return;
    for (int i = 0; i < static_cast<int>(v2_brickPositionTrf.size()); ++i) {
        if (i >= t_shootPosition->ChildCount()) break;
        v2_brickPositionTrf[i] = t_shootPosition->GetChild(i).WorldPosition().XY();
    }
}

engine::Vec2 InGameManager::LauncherPosition(int i) const {
    if (i >= 0 && i < static_cast<int>(v2_brickPositionTrf.size())) return v2_brickPositionTrf[i];
    return {};
}

void InGameManager::LoadANewBrick(e_GameStatus myStatus, e_BrickStatus e_value) {
    newBrick.Reset();
    newBrickManager.Reset();
    newBrickValue = 0;
    TurnOnTouchPannelCollider();
    const bool tutorial = StatisticsData::IsPlayingTutorial();
    const int step = StatisticsData::GetTutorialProgressCount();
    if (tutorial) {
        TurnOffTouchPannelCollider();
        if (step == 16) TurnOnTouchPannelColliderByIndex(3);
    }

    const engine::Vec2 launcher = LauncherPosition(i_lastBrickDropPosValue);
    engine::GameObject* obj =
        ingame_calls::TakeFromPool(CDefine::NEW_BRICK, engine::Vec3(launcher.x, launcher.y));
    BrickManager* brick = obj ? obj->GetComponent<BrickManager>() : nullptr;
    if (!brick) {
        engine::log::Error("no \"{}\" with a BrickManager to load at the launcher",
                           CDefine::NEW_BRICK);
        return;
    }
    newBrick = obj;
    newBrickManager = brick;
    b_loadedNewBrick = true;

    if (engine::SpriteRenderer* image = ingame_calls::BrickImage(*brick)) {
        image->SetSortingLayerName("Brick");
    }
    brick->TurnOffGameOverChecker();
    if (auto* own = obj->GetComponent<engine::BoxCollider2D>()) own->SetEnabled(false);
    brick->e_myMovingStatus = e_BrickMoveStatus::CanMove;
    ingame_calls::SetTrail(*obj, false);

    int value = 0;
    if (tutorial) {
        value = UpdateBrickNumberList();
        if (step >= 11 && step <= 14) {
            value = 8;
        } else if (step == 15) {
            value = 16;
        } else if (step == 16) {
            value = 2;
        } else {
            value = 32;
        }
    } else if (myStatus == e_GameStatus::isPlaying && e_value == e_BrickStatus::Update) {
        UpdatePreviewValueOfBricks();
        return;
    } else if (myStatus == e_GameStatus::isPlaying && e_value == e_BrickStatus::Load) {
        ShowWaitingBrickValue(StoredQueueValue(0));
        for (int i = 0; i < 4; ++i)
            ShowPreviewSlot(i, StoredQueueValue(i + 1));
        return;
    } else {
        StartCoroutine(ShowAd256PopupLater());
        value = UpdateBrickNumberList();
    }
    ShowWaitingBrickValue(value);
}

int InGameManager::UpdateBrickNumberList() {
    if (s_BrickPreviewList.empty()) InitBrickPreviewNumber();
    const std::string head = s_BrickPreviewList.front();
    CPrefs::SavePreviewBrickValue(0, head);
    s_BrickPreviewList.erase(s_BrickPreviewList.begin());
    s_BrickPreviewList.push_back(DrawQueueValue());
    for (int i = 0; i < 4; ++i) {
        ShowPreviewSlot(i, ParseQueueValue(s_BrickPreviewList[i]));
        CPrefs::SavePreviewBrickValue(i + 1, s_BrickPreviewList[i]);
    }
    return ParseQueueValue(head);
}

void InGameManager::UpdatePreviewValueOfBricks() {
    int q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = StoredQueueValue(i + 1);
    ShowWaitingBrickValue(q[0]);
    for (int i = 0; i < 3; ++i)
        ShowPreviewSlot(i, q[i + 1]);
    for (int i = 0; i < 4; ++i)
        CPrefs::SavePreviewBrickValue(i, std::to_string(q[i]));
    const std::string drawn = DrawQueueValue();
    ShowPreviewSlot(3, ParseQueueValue(drawn));
    CPrefs::SavePreviewBrickValue(4, drawn);
}

void InGameManager::ShowVideoAdsToGet256Brick() {
    if (!newBrick || !newBrickManager) {
        engine::log::Warn("the 256 brick came while no brick waits at the launcher");
        return;
    }
    // The image stays above its own backdrop (1001 / 1000, as every waiting brick), so the 256
    // reads at once.
    ShowWaitingBrickValue(256);
    CPrefs::SavePreviewBrickValue(0, "256");
}

void InGameManager::ShowWaitingBrickValue(int value) {
    newBrickValue = value;
    BrickManager* brick = newBrickManager.Get();
    if (!brick) return;
    if (engine::SpriteRenderer* image = ingame_calls::BrickImage(*brick)) {
        image->SetSprite(ingame_calls::BrickSprite(value));
        image->SetColor(engine::Color{1, 1, 1, 1});
        image->SetSortingOrder(1001);
    }
    if (engine::SpriteRenderer* back = ingame_calls::BrickBackground(*brick)) {
        back->SetSortingOrder(1000);
    }
}

void InGameManager::ShowPreviewSlot(int i, int value) {
    if (i < 0 || i >= static_cast<int>(t_BrickPreviews.size()) || !t_BrickPreviews[i]) return;
    engine::Transform* slot = t_BrickPreviews[i].Get();
    engine::SpritePtr sprite = ingame_calls::BrickSprite(value);
    // The slot's parent carries the image; a slot without one shows on its own.
    for (engine::Transform* holder : {slot->Parent(), slot}) {
        if (!holder) continue;
        if (auto* image = holder->GetGameObject().GetComponent<engine::ui::Image>()) {
            image->SetSprite(sprite);
            return;
        }
        if (auto* renderer = holder->GetGameObject().GetComponent<engine::SpriteRenderer>()) {
            renderer->SetSprite(sprite);
            return;
        }
    }
}
