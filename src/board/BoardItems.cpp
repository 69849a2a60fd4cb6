// The three items on the board: skip (the waiting brick is thrown away and the next one comes),
// magic (one brick below 256 doubles) and the hammer (one brick is destroyed).
//
// Per use: armed by the HUD (the targets become tappable and are drawn above the overlay) ->
// picked by a tap (drawer closed, the animation object taken from the pool, the item's used flag
// set, so a second tap does nothing) -> the animation's events: start (the item is spent), hit
// (the board changes), end (rescan, buttons back, board back to normal, flag cleared).
#include "board/BoardItems.h"

#include <string>

#include "board/AnimationEventReceiver.h"
#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/InGameManagerCalls.h"
#include "board/PuzzleTutorial.h"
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
// Magic takes values below this limit: a 128 brick can still become 256, while a 256 brick is
// refused.
constexpr int kMagicLimit = 256;

// Calls f with the index, the object and its BrickManager for each occupied cell, in index order.
// Empty cells and objects without a BrickManager are passed over.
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

void TintImage(BrickManager& brick, engine::Color color) {
    if (engine::SpriteRenderer* image = ingame_calls::BrickImage(brick)) {
        // The tint constants are opaque, so the image's own alpha is carried over to keep any
        // transparency it has.
        const float alpha = image->GetAlpha();
        image->SetColor(engine::Color{color.r, color.g, color.b, alpha});
    }
}

// Slot of an item kind in the per-kind arrays (skip 0, magic 1, hammer 2); -1 for no item.
int Slot(e_ItemType kind) {
    switch (kind) {
        case e_ItemType::Skip:
            return 0;
        case e_ItemType::Magic:
            return 1;
        case e_ItemType::Hammer:
            return 2;
        default:
            return -1;
    }
}

// The all-time count of uses of that item, one more.
void CountUse(e_ItemType kind) {
    if (kind == e_ItemType::Skip) StatisticsData::AddTotalUsedSkipItem();
    if (kind == e_ItemType::Magic) StatisticsData::AddTotalUsedMagicItem();
    if (kind == e_ItemType::Hammer) StatisticsData::AddTotalUsedHammerItem();
}

}  // namespace

BoardItems::BoardItems(InGameManager& controller, PuzzleTutorial& tutorial)
    : m_controller(controller), m_tutorial(tutorial) {}

bool BoardItems::InUse(e_ItemType kind) const {
    const int slot = Slot(kind);
    // The sign is tested before the cast, because -1 as size_t would be a huge index.
    return slot >= 0 && m_used[static_cast<size_t>(slot)];
}

engine::GameObject* BoardItems::Animation(e_ItemType kind) const {
    const int slot = Slot(kind);
    return slot >= 0 ? m_animation[static_cast<size_t>(slot)].Get() : nullptr;
}

// Switches collider, game-over checker and layer together, with the collider and the checker
// always opposite. A resting board needs the checker on for its bricks, so each call with true
// must be followed later by one with false.
void BoardItems::SetBoardBricksTargetable(BrickManager& brick, bool targetable) {
    SetOwnCollider(brick.GetGameObject(), targetable);
    if (targetable) {
        brick.TurnOffGameOverChecker();
    } else {
        brick.TurnOnGameOverChecker();
    }
    SetImageLayer(brick, targetable ? kOverLayer : kBrickLayer);
}

void BoardItems::ArmSkip() {
    InGameManager& c = m_controller;
    // The panel is switched before the null check, here and in DisarmSkip, so the two stay a
    // matched pair even when no brick is waiting.
    c.TurnOffTouchPannelCollider();
    if (!c.newBrick || !c.newBrickManager) return;
    SetOwnCollider(*c.newBrick, true);
    SetImageLayer(*c.newBrickManager, kOverLayer);
}

void BoardItems::DisarmSkip() {
    InGameManager& c = m_controller;
    c.TurnOnTouchPannelCollider();
    if (!c.newBrick || !c.newBrickManager) return;
    SetOwnCollider(*c.newBrick, false);
    SetImageLayer(*c.newBrickManager, kBrickLayer);
}

void BoardItems::ArmMagic() {
    const bool armed = ingame_calls::HudMagicArmed();
    // At this tutorial step the brick in cell 32 is the only possible target. Other bricks below
    // the limit are neither greyed nor made tappable.
    const bool tutorialStep18 =
        StatisticsData::IsPlayingTutorial() && StatisticsData::GetTutorialProgressCount() == 18;
    ForEachBoardBrick([&](int i, engine::GameObject&, BrickManager& brick) {
        const int value = InGameData::GetBrickValueAtIndex(i);
        // With magic not armed every brick turns grey and none becomes a target. When it is armed,
        // a 256 brick turns grey and a 128 brick becomes tappable.
        if (value >= kMagicLimit || !armed) {
            TintImage(brick, kGrey);
        } else if (!tutorialStep18 || i == 32) {
            SetBoardBricksTargetable(brick, true);
        }
    });
    ingame_calls::HudCheckCollider();
}

void BoardItems::DisarmMagic() {
    // Every brick made tappable goes back to rest, whatever the HUD's flag says by now, so no
    // brick stays tappable after the item.
    ForEachBoardBrick([&](int, engine::GameObject& obj, BrickManager& brick) {
        // ArmMagic switches the own collider on just for its targets, so the collider tells which
        // bricks to set back. The tint is reset on all bricks, since the grey ones were never
        // targets.
        if (OwnColliderOn(obj)) SetBoardBricksTargetable(brick, false);
        TintImage(brick, kWhite);
    });
}

void BoardItems::ArmHammer() {
    ForEachBoardBrick([&](int, engine::GameObject&, BrickManager& brick) {
        SetBoardBricksTargetable(brick, true);
    });
    ingame_calls::HudCheckCollider();
}

// Needs no collider test as in DisarmMagic, because ArmHammer makes every brick on the board a
// target.
void BoardItems::DisarmHammer() {
    ForEachBoardBrick([&](int, engine::GameObject&, BrickManager& brick) {
        SetBoardBricksTargetable(brick, false);
    });
}

int BoardItems::BrickCount() {
    int count = 0;
    for (int i = 0; i < CDefine::i_sizeOfDefaultList; ++i) {
        if (InGameData::GetBrickValueAtIndex(i) > 0) ++count;
    }
    return count;
}

// Uses the same limit as ArmMagic but not its tutorial restriction, so at step 18 the count can be
// higher than the number of tappable bricks. The test above 0 leaves out empty cells.
int BoardItems::MagicTargetCount() {
    int count = 0;
    for (int i = 0; i < CDefine::i_sizeOfDefaultList; ++i) {
        const int value = InGameData::GetBrickValueAtIndex(i);
        if (value > 0 && value < kMagicLimit) ++count;
    }
    return count;
}

// Gives the tap to the first item, in the order skip, magic, hammer, that is armed and not already
// in use, and then returns, so one tap starts at most one item. A null hit or an object without
// the brick tag is ignored.
void BoardItems::PickTarget(engine::BoxCollider2D* hit) {
    if (!hit || !hit->GetGameObject().CompareTag("BrickObj")) return;
    const engine::Vec3 at = hit->GetTransform().WorldPosition();
    // Read before the pick, so AfterItemPick gets the step at which the tap was made, whatever the
    // calls in between do to the progress.
    const int step = StatisticsData::GetTutorialProgressCount();
    const bool tutorial = StatisticsData::IsPlayingTutorial();

    // Indexed by Slot, so the order here must stay skip, magic, hammer.
    const bool armed[] = {ingame_calls::HudSkipArmed(), ingame_calls::HudMagicArmed(),
                          ingame_calls::HudHammerArmed()};
    for (e_ItemType kind : {e_ItemType::Skip, e_ItemType::Magic, e_ItemType::Hammer}) {
        const auto slot = static_cast<size_t>(Slot(kind));
        if (!armed[slot] || m_used[slot]) continue;
        ingame_calls::Vibrate(7);
        m_used[slot] = true;
        // Adds to the all-time statistics only; the item itself is spent later, by the animation's
        // start event.
        CountUse(kind);
        ingame_calls::MissionUseItems();
        ingame_calls::HudCloseItemDrawer(kind);
        // The skip's paw is one of four; the wand and the hammer strike the tapped brick.
        std::string name;
        if (kind == e_ItemType::Skip) {
            name = std::string(CDefine::CAT_FOOT) + std::to_string(engine::Random::Range(0, 4));
        } else {
            // Has to be stored before the animation is taken from the pool, since the animation's
            // hit event reads its target from this static.
            AnimationEventReceiver::hit = hit;
            name = kind == e_ItemType::Magic ? InGameManager::MAGIC_DIRECTION
                                             : InGameManager::HAMMER_DIRECTION;
        }
        m_animation[slot] = ingame_calls::TakeFromPool(name, at);
        if (tutorial) m_tutorial.AfterItemPick(step);
        return;
    }
}

void BoardItems::SkipHit() {
    // Nothing here clears newBrick. LoadAfterSkip relies on that, as it loads the next brick only
    // while newBrick is still set.
    if (m_controller.newBrick) ingame_calls::ReturnToPool(*m_controller.newBrick);
}

void BoardItems::LoadAfterSkip() {
    if (m_controller.newBrick)
        m_controller.LoadANewBrick(e_GameStatus::isPlaying, InGameManager::e_BrickStatus::Update);
}

void BoardItems::EndSkip(engine::GameObject& animationObj) {
    // In the tutorial the buttons are left as they are, having been switched off by the start
    // event.
    if (!StatisticsData::IsPlayingTutorial()) ingame_calls::HudTurnOnAllButtons();
    LoadAfterSkip();
    ingame_calls::HudEndOfUsingItem(e_ItemType::Skip);
    m_used[0] = false;
    // The animation object goes back last, because this call comes from an event received on its
    // own child.
    ingame_calls::ReturnToPool(animationObj);
}

void BoardItems::EndMagic(engine::GameObject& animationObj) {
    m_controller.SaveHighestBrickLevel();
    // The doubled brick may now equal a neighbour: a 64 beside a 128 becomes 128, and the two must
    // not stay side by side. The rescan therefore comes before the item is released for another
    // use.
    m_controller.CheckLastAction();
    if (!StatisticsData::IsPlayingTutorial()) ingame_calls::HudTurnOnAllButtons();
    DisarmMagic();
    ingame_calls::HudEndOfUsingItem(e_ItemType::Magic);
    m_used[1] = false;
    ingame_calls::ReturnToPool(animationObj);
}

void BoardItems::EndHammer(engine::GameObject& animationObj) {
    m_controller.SaveHighestBrickLevel();
    m_controller.CheckLastAction();
    if (StatisticsData::IsPlayingTutorial()) {
        // Unlike the other two items, which leave the buttons alone in the tutorial, the hammer
        // switches them off once more after the rescan.
        ingame_calls::HudTurnOffAllButtons();
    } else {
        ingame_calls::HudTurnOnAllButtons();
    }
    DisarmHammer();
    ingame_calls::HudEndOfUsingItem(e_ItemType::Hammer);
    // Cleared only after the targets are disarmed and the HUD has dropped its selection, so until
    // then PickTarget refuses another hammer use.
    m_used[2] = false;
    ingame_calls::ReturnToPool(animationObj);
}
