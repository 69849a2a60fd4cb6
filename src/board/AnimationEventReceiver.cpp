/*
 * Turns the events of the three item animations into board changes, sounds, vibration and camera
 * shake. For each item the start event switches the HUD buttons off and spends the item, the hit
 * event acts on the board, and the end event hands the animation object to InGameManager to close
 * the use. The magic and hammer hits share one static target, hit, which has to be set before
 * their hit event runs. The skip hit needs no target, since it acts on the waiting brick.
 */
#include "board/AnimationEventReceiver.h"

#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/InGameManagerCalls.h"
#include "core/CDefine.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/util/Log.h"

namespace {

InGameManager* Controller() {
    return ingame_calls::Controller();
}

// The brick behind the stored hit, when it still lies on the board.
BrickManager* HitBrick() {
    engine::BoxCollider2D* collider = AnimationEventReceiver::hit.Get();
    if (!collider) return nullptr;
    BrickManager* brick = collider->GetGameObject().GetComponent<BrickManager>();
    if (!brick) return nullptr;
    const int i = brick->i_brickManagerIndex;
    // The range test comes first because the index is used for the lookup. The cell must also
    // point back at this very object: if it is empty or holds another brick by now, the result is
    // null and the caller leaves the board alone.
    if (i < 0 || i >= CDefine::i_sizeOfDefaultList ||
        InGameData::GetBrickObjectAtIndex(i) != &brick->GetGameObject()) {
        engine::log::Warn("the item's target brick left its cell before the hit");
        return nullptr;
    }
    return brick;
}

}  // namespace

engine::GameObject& AnimationEventReceiver::AnimationObject() const {
    engine::Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject() : GetGameObject();
}

void AnimationEventReceiver::SkipItemAnimationStart() {
    ingame_calls::HudTurnOffAllButtons();
    StatisticsData::UseAnItem(e_ItemType::Skip);
}

void AnimationEventReceiver::SkipItemAnimationHitEffect() {
    ingame_calls::Vibrate(7);
    ingame_calls::PlaySound(ingame_calls::Sound::cat_hit, 1.0f);
    ingame_calls::HudShakeCamera(0.1f, 0.025f);
    if (InGameManager* controller = Controller()) controller->DestroyNewBrickOnTouchPad();
}

void AnimationEventReceiver::SkipItemAnimationScratchEffect() {
    ingame_calls::PlaySound(ingame_calls::Sound::cat_scratch, 1.0f);
}

void AnimationEventReceiver::EndOfSkipAnimation() {
    if (InGameManager* controller = Controller()) {
        controller->EndOfSkipAnimation(AnimationObject());
    }
}

void AnimationEventReceiver::MagicItemAnimationStart() {
    ingame_calls::HudTurnOffAllButtons();
    StatisticsData::UseAnItem(e_ItemType::Magic);
}

void AnimationEventReceiver::MagicItemAnimationHitEffect() {
    ingame_calls::Vibrate(7);
    ingame_calls::PlaySound(ingame_calls::Sound::magic_hit, 1.0f);
    // Without a target the vibration, the hit sound and the shake still play; the effect, its
    // sound and the doubling are left out, though the item was already spent at the start event.
    if (BrickManager* brick = HitBrick()) {
        ingame_calls::TakeFromPool(CDefine::MAGIC_EFFECT, brick->GetTransform().WorldPosition());
        ingame_calls::PlaySound(ingame_calls::Sound::magic_effect, 1.0f);
        brick->UpgradeBrickWithIndex();
    }
    ingame_calls::HudShakeCamera(0.1f, 0.05f);
}

void AnimationEventReceiver::EndOfMagicAnimation() {
    if (InGameManager* controller = Controller()) {
        controller->EndOfMagicAnimation(AnimationObject());
    }
}

void AnimationEventReceiver::HammerItemAnimationStart() {
    ingame_calls::HudTurnOffAllButtons();
    StatisticsData::UseAnItem(e_ItemType::Hammer);
}

void AnimationEventReceiver::HammerItemAnimationHitEffect() {
    ingame_calls::Vibrate(7);
    ingame_calls::PlaySound(ingame_calls::Sound::hammer_hit, 1.0f);
    if (BrickManager* brick = HitBrick()) {
        // The debris shows the brick, so it has to start before the brick is destroyed.
        ingame_calls::PlayDebrisEffect(*brick);
        brick->DestroyBrickWithIndex();
        ingame_calls::PlaySound(ingame_calls::Sound::hammer_effect, 1.0f);
    }
    ingame_calls::HudShakeCamera(0.1f, 0.15f);
}

void AnimationEventReceiver::EndOfHammerAnimation() {
    if (InGameManager* controller = Controller()) {
        controller->EndOfHammerAnimation(AnimationObject());
    }
}
