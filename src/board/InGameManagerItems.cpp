// The three items on the board: skip (the waiting brick is thrown away and the next one comes),
// magic (one brick below 256 doubles) and the hammer (one brick is destroyed).
//
// Per use: armed by the HUD (the targets become tappable and are drawn above the overlay) ->
// picked by a tap (drawer closed, the animation object taken from the pool, the item's used flag
// set, so a second tap does nothing) -> the animation's events: start (the item is spent), hit
// (the board changes), end (rescan, buttons back, board back to normal, flag cleared).
#include <string>

#include "board/AnimationEventReceiver.h"
#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/InGameManagerCalls.h"
#include "core/CDefine.h"
#include "core/StatisticsData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/util/Random.h"

namespace {

constexpr const char* kOverLayer = "INGAME_UI_OVER";
constexpr const char* kBrickLayer = "Brick";
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The limit itself is excluded: a brick of 128 can be picked, one of 256 cannot.
constexpr int kMagicLimit = 256;

// Calls f with the cell index, the object and its BrickManager, passing over empty cells and
// objects without that component, so callbacks need no null checks.
template <typename F>
void ForEachBoardBrick(F&& f) {
    for (int i = 0; i < CDefine::i_sizeOfDefaultList; ++i) {
        engine::GameObject* obj = InGameData::GetBrickObjectAtIndex(i);
        if (!obj) continue;
        if (BrickManager* brick = obj->GetComponent<BrickManager>()) f(i, *obj, *brick);
    }
}

void SetOwnCollider(engine::GameObject& obj, bool on) {
    if (auto* c = obj.GetComponent<engine::BoxCollider2D>()) c->SetEnabled(on);
}

bool OwnColliderOn(engine::GameObject& obj) {
    auto* c = obj.GetComponent<engine::BoxCollider2D>();
    return c && c->IsEnabled();
}

void SetImageLayer(BrickManager& brick, const char* layer) {
    if (engine::SpriteRenderer* image = ingame_calls::BrickImage(brick)) {
        image->SetSortingLayerName(layer);
    }
}

// Only red, green and blue are replaced. The image keeps its own alpha, so a partly faded brick
// stays as faded as it was.
void TintImage(BrickManager& brick, engine::Color color) {
    if (engine::SpriteRenderer* image = ingame_calls::BrickImage(brick)) {
        const float alpha = image->GetAlpha();
        image->SetColor(engine::Color{color.r, color.g, color.b, alpha});
    }
}

}  // namespace

// Collider, game-over checker and sorting layer change together: a tappable brick has its checker
// off. Use this for both directions, because a brick reset by hand could stay tappable or keep its
// checker off.
void InGameManager::SetBoardBricksTargetable(BrickManager& brick, bool targetable) {
    SetOwnCollider(brick.GetGameObject(), targetable);
    if (targetable) {
        brick.TurnOffGameOverChecker();
    } else {
        brick.TurnOnGameOverChecker();
    }
    SetImageLayer(brick, targetable ? kOverLayer : kBrickLayer);
}

// The target is the waiting brick, not one on the board, so the pads are switched off first to
// keep taps on them from counting while the item is armed.
void InGameManager::UseSkipItemInGame() {
    TurnOffTouchPannelCollider();
    if (!newBrick || !newBrickManager) return;
    SetOwnCollider(*newBrick, true);
    SetImageLayer(*newBrickManager, kOverLayer);
}

// The pads come back before the null check, so they work again even when the waiting brick is
// gone.
void InGameManager::CancelSkipItemInGame() {
    TurnOnTouchPannelCollider();
    if (!newBrick || !newBrickManager) return;
    SetOwnCollider(*newBrick, false);
    SetImageLayer(*newBrickManager, kBrickLayer);
}

// Sorts the board's bricks into those that can be tapped and those shown grey. The armed flag is
// read once before the loop, so all bricks are judged by the same answer; if magic is not armed,
// every brick turns grey and none becomes tappable.
void InGameManager::UseMagicItemInGame() {
    const bool armed = ingame_calls::HudMagicArmed();
    const bool tutorialStep18 =
        StatisticsData::IsPlayingTutorial() && StatisticsData::GetTutorialProgressCount() == 18;
    ForEachBoardBrick([&](int i, engine::GameObject&, BrickManager& brick) {
        const int value = InGameData::GetBrickValueAtIndex(i);
        if (value >= kMagicLimit || !armed) {
            // In tutorial step 18 only the brick in cell 32 can be tapped. Other bricks below the
            // limit are left as they are, neither grey nor tappable.
            TintImage(brick, kGrey);
        } else if (!tutorialStep18 || i == 32) {
            SetBoardBricksTargetable(brick, true);
        }
    });
    ingame_calls::HudCheckCollider();
}

void InGameManager::CancelMagicItemInGame() {
    // Every brick made tappable goes back to rest, whatever the HUD's flag says by now, so no
    // brick stays tappable after the item.
    ForEachBoardBrick([&](int, engine::GameObject& obj, BrickManager& brick) {
        // The collider tells which bricks UseMagicItemInGame made tappable. Bricks it only greyed
        // have theirs off and need just the tint undone, which is done for all of them.
        if (OwnColliderOn(obj)) SetBoardBricksTargetable(brick, false);
        TintImage(brick, kWhite);
    });
}

void InGameManager::UseHammerItemInGame() {
    ForEachBoardBrick([&](int, engine::GameObject&, BrickManager& brick) {
        SetBoardBricksTargetable(brick, true);
    });
    ingame_calls::HudCheckCollider();
}

// No collider test as with magic: the hammer has no value limit and made every brick tappable, so
// every brick is put back.
void InGameManager::CancelHammerItemInGame() {
    ForEachBoardBrick([&](int, engine::GameObject&, BrickManager& brick) {
        SetBoardBricksTargetable(brick, false);
    });
}

int InGameManager::GetBrickNumbers() {
    int count = 0;
    for (int i = 0; i < CDefine::i_sizeOfDefaultList; ++i) {
        if (InGameData::GetBrickValueAtIndex(i) > 0) ++count;
    }
    return count;
}

// Counts the bricks magic could be used on. Cells holding 0, 4, 128 and 256 give 2 here, while
// GetBrickNumbers gives 3 for them.
int InGameManager::GetBrickNumberForMagicItem() {
    int count = 0;
    for (int i = 0; i < CDefine::i_sizeOfDefaultList; ++i) {
        const int value = InGameData::GetBrickValueAtIndex(i);
        if (value > 0 && value < kMagicLimit) ++count;
    }
    return count;
}

// Spends at most one item per tap, testing skip, then magic, then hammer. The used flag is set at
// once and stays set until the matching EndOf...Animation, so further taps during the animation
// cost nothing and are not counted in the statistics.
void InGameManager::UseItemOnTouchedBrick(engine::BoxCollider2D* hit) {
    if (!hit || !hit->GetGameObject().CompareTag("BrickObj")) return;
    const engine::Vec3 at = hit->GetTransform().WorldPosition();
    // Read before the item is spent, so the tutorial is told the step in which the tap was made.
    const int step = StatisticsData::GetTutorialProgressCount();
    const bool tutorial = StatisticsData::IsPlayingTutorial();

    if (ingame_calls::HudSkipArmed() && !b_skipButtonUsed) {
        ingame_calls::Vibrate(7);
        b_skipButtonUsed = true;
        StatisticsData::AddTotalUsedSkipItem();
        ingame_calls::MissionUseItems();
        ingame_calls::HudCloseItemDrawer(e_ItemType::Skip);
        const std::string name =
            std::string(CDefine::CAT_FOOT) + std::to_string(engine::Random::Range(0, 4));
        skipItemCatFoot = ingame_calls::TakeFromPool(name, at);
        if (tutorial) m_tutorial.AfterItemPick(step);
        return;
    }
    if (ingame_calls::HudMagicArmed() && !b_magicButtonUsed) {
        ingame_calls::Vibrate(7);
        b_magicButtonUsed = true;
        StatisticsData::AddTotalUsedMagicItem();
        ingame_calls::MissionUseItems();
        ingame_calls::HudCloseItemDrawer(e_ItemType::Magic);
        // The target is stored before the effect leaves the pool, so it is already there when the
        // animation's events ask for it. Skip stores none, as it acts on the waiting brick.
        AnimationEventReceiver::hit = hit;
        magicEffect = ingame_calls::TakeFromPool(MAGIC_DIRECTION, at);
        if (tutorial) m_tutorial.AfterItemPick(step);
        return;
    }
    if (ingame_calls::HudHammerArmed() && !b_hammerButtonUsed) {
        ingame_calls::Vibrate(7);
        b_hammerButtonUsed = true;
        StatisticsData::AddTotalUsedHammerItem();
        ingame_calls::MissionUseItems();
        ingame_calls::HudCloseItemDrawer(e_ItemType::Hammer);
        AnimationEventReceiver::hit = hit;
        hammerEffect = ingame_calls::TakeFromPool(HAMMER_DIRECTION, at);
        if (tutorial) m_tutorial.AfterItemPick(step);
    }
}

// newBrick is not cleared here. UseSkipBrickItemInGame loads the next brick only while it is set,
// so clearing it would leave the shooting position empty after a skip.
void InGameManager::DestroyNewBrickOnTouchPad() {
    if (newBrick) ingame_calls::ReturnToPool(*newBrick);
}

void InGameManager::UseSkipBrickItemInGame() {
    if (newBrick) LoadANewBrick(e_GameStatus::isPlaying, e_BrickStatus::Update);
}

// Both the HUD's selection and the used flag have to be reset: a flag left set would block the
// next skip, and a selection left armed with the flag cleared would let the next tap spend another
// one. The animation object goes back to the pool last.
void InGameManager::EndOfSkipAnimation(engine::GameObject& animationObj) {
    if (!StatisticsData::IsPlayingTutorial()) ingame_calls::HudTurnOnAllButtons();
    UseSkipBrickItemInGame();
    ingame_calls::HudEndOfUsingItem(e_ItemType::Skip);
    b_skipButtonUsed = false;
    ingame_calls::ReturnToPool(animationObj);
}

// The doubled brick may set a new highest level and may now match a neighbour, hence the save and
// the rescan before the board returns to normal. During the tutorial the HUD buttons are left as
// they are.
void InGameManager::EndOfMagicAnimation(engine::GameObject& animationObj) {
    SaveHighestBrickLevel();
    CheckLastAction();
    if (!StatisticsData::IsPlayingTutorial()) ingame_calls::HudTurnOnAllButtons();
    CancelMagicItemInGame();
    ingame_calls::HudEndOfUsingItem(e_ItemType::Magic);
    b_magicButtonUsed = false;
    ingame_calls::ReturnToPool(animationObj);
}

// Removing a brick can open a gap or a new match, which CheckLastAction picks up by scanning the
// whole board. Unlike skip and magic, the hammer actively switches the HUD buttons off during the
// tutorial.
void InGameManager::EndOfHammerAnimation(engine::GameObject& animationObj) {
    SaveHighestBrickLevel();
    CheckLastAction();
    if (StatisticsData::IsPlayingTutorial()) {
        ingame_calls::HudTurnOffAllButtons();
    } else {
        ingame_calls::HudTurnOnAllButtons();
    }
    CancelHammerItemInGame();
    ingame_calls::HudEndOfUsingItem(e_ItemType::Hammer);
    b_hammerButtonUsed = false;
    ingame_calls::ReturnToPool(animationObj);
}
