#include <string>
#include <vector>

#include "board/BrickManager.h"
#include "board/BrickManagerCalls.h"
#include "board/InGameData.h"
#include "board/InGameEffectManager.h"
#include "board/InGameManager.h"
#include "board/ScoreManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

// Design notes: the merge timelines.
//
// A merge has two stages. The before-merge stage plays the effect skin's effect at every brick
// of the merge and waits for its duration. The main stage is one sequence whose whole timeline
// runs with an out-cubic ease (positions below are seconds before easing):
//   0       the board moves back up, the merge particle and sound start
//   0 / .012  the moving brick slides onto the survivor's anchor over 0.2 (vertical: y from 0;
//           sideways and every merge of three or more: from 0.012, x (and y) together)
//   .0275   the moving bricks fade out over 0.2; the survivor swells to 1.25x over 0.2 (vertical:
//           from 0)
//   .2      the survivor shows the result
//   .2395   the survivor shrinks back over 0.08; the first bounce ring shows
//   .3195   ring 1 grows to 1.4x and fades; ring 2 shows
//   .3645   ring 2 shrinks to 0.2x and fades
//   .4095   end: the rings go back to the pool, then the completion updates the board.
// The end is pinned by an empty callback, so a scene without the effects keeps the same timing.
//
// Pending moves: the merge holds entries of its own for as long as it plays. A two-brick merge
// adds one and the scanning brick's entry goes on with the survivor (whose rescan removes it); a
// merge of three to five bricks removes the scanning brick's entry and adds one per target. The
// completion removes exactly what the merge added, before the survivor scans again; a merge cut
// short (its brick gone with the sequence) gives its entries back when its plan goes.

struct BrickManager::MergePlan {
    e_BrickDirection way = e_BrickDirection::None;
    int i = 0;
    std::vector<int> targets;
    int result = 0;
    bool vertical = false;
    int survivorCell = 0;
    engine::Ref<BrickManager> survivor;
    std::vector<engine::Ref<BrickManager>> movers;
    // The two bounce rings, children of the survivor while the merge runs.
    std::vector<engine::Ref<engine::GameObject>> bounce;
    engine::Ref<engine::GameObject> mergeEffect;
    float particlePlayDuration = 0.0f;
    // Every brick of the merge with the cell it held when the merge began.
    std::vector<std::pair<int, engine::Ref<BrickManager>>> members;
    // The survivor's scale before it swelled.
    engine::Vec2 baseScale{1.0f, 1.0f};
    // Pending-move entries this merge added and still holds.
    int entries = 0;

    void AddEntries(int n) {
        for (int k = 0; k < n; ++k)
            InGameData::AddMovingBrick();
        entries += n;
    }
    void ReleaseEntries() {
        for (; entries > 0; --entries)
            InGameData::RemoveMovingBrick();
    }
    MergePlan() = default;
    MergePlan(const MergePlan&) = delete;
    MergePlan& operator=(const MergePlan&) = delete;
    ~MergePlan() { ReleaseEntries(); }
};

namespace {

using engine::Ref;
using engine::TweenHandle;
using engine::Vec3;

constexpr float kHorizontalStart = CDefine::f_mergeInterval;                     // .012
constexpr float kFadeStart = CDefine::f_brickFirstMoveSpeed;                     // .0275
constexpr float kScaleDownAt = kFadeStart + CDefine::f_brickMergeScaleUpSpeed +  // .2395
                               CDefine::f_mergeInterval;
constexpr float kBounce1At = kScaleDownAt + CDefine::f_brickMergeScaleDownSpeed;  // .3195
constexpr float kBounce2At = kBounce1At + CDefine::f_mergeEffectSpeedDuration;    // .3645
constexpr float kMergeEnd = kBounce2At + CDefine::f_mergeEffectSpeedDuration;     // .4095

engine::TweenManager& Tweens() {
    return *engine::TweenManager::Current();
}

bool ValidWay(e_BrickDirection way, int targets) {
    const int w = static_cast<int>(way);
    switch (targets) {
        case 1:
            return w >= 1 && w <= 3;
        case 2:
            return w >= 5 && w <= 10;
        case 3:
            return w >= 11 && w <= 14;
        case 4:
            return w == 15;
        default:
            return false;
    }
}

// Every sprite of an effect object.
std::vector<engine::SpriteRenderer*> Sprites(engine::GameObject& obj) {
    return obj.GetComponentsInChildren<engine::SpriteRenderer>(true);
}

void SetEffectAlpha(const Ref<engine::GameObject>& effect, float alpha) {
    if (!effect) return;
    for (engine::SpriteRenderer* s : Sprites(*effect))
        s->SetAlpha(alpha);
}

engine::ParticleSystem* Particles(const Ref<engine::GameObject>& effect) {
    return effect ? effect->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}

TweenHandle LocalY(Ref<BrickManager> brick, float y, float duration) {
    return Tweens().To<float>(
        [brick] { return brick ? brick->GetTransform().LocalPosition().y : 0.0f; },
        [brick](float v) {
            if (!brick) return;
            Vec3 p = brick->GetTransform().LocalPosition();
            p.y = v;
            brick->GetTransform().SetLocalPosition(p);
        },
        y, duration);
}

TweenHandle LocalX(Ref<BrickManager> brick, float x, float duration) {
    return Tweens().To<float>(
        [brick] { return brick ? brick->GetTransform().LocalPosition().x : 0.0f; },
        [brick](float v) {
            if (!brick) return;
            Vec3 p = brick->GetTransform().LocalPosition();
            p.x = v;
            brick->GetTransform().SetLocalPosition(p);
        },
        x, duration);
}

TweenHandle LocalXY(Ref<BrickManager> brick, engine::Vec2 xy, float duration) {
    return Tweens().To<engine::Vec2>(
        [brick] { return brick ? brick->GetTransform().LocalPosition().XY() : engine::Vec2(); },
        [brick](engine::Vec2 v) {
            if (!brick) return;
            Vec3 p = brick->GetTransform().LocalPosition();
            brick->GetTransform().SetLocalPosition(Vec3(v.x, v.y, p.z));
        },
        xy, duration);
}

TweenHandle ImageAlpha(Ref<BrickManager> brick, float alpha, float duration) {
    return Tweens().To<float>(
        [brick] {
            return brick && brick->brickSpriteImage ? brick->brickSpriteImage->GetAlpha() : 1.0f;
        },
        [brick](float a) {
            if (brick && brick->brickSpriteImage) brick->brickSpriteImage->SetAlpha(a);
        },
        alpha, duration);
}

// The survivor's scale; it reads the plan's survivor when it starts (the vertical form fetches
// the survivor again from its cell as the main stage starts).
TweenHandle SurvivorScale(std::shared_ptr<const Ref<BrickManager>> survivor, engine::Vec2 xy,
                          float duration) {
    return Tweens().To<engine::Vec2>(
        [survivor] {
            BrickManager* s = survivor->Get();
            return s ? s->GetTransform().LocalScale().XY() : engine::Vec2(1.0f, 1.0f);
        },
        [survivor](engine::Vec2 v) {
            BrickManager* s = survivor->Get();
            if (!s) return;
            const Vec3 old = s->GetTransform().LocalScale();
            s->GetTransform().SetLocalScale(Vec3(v.x, v.y, old.z));
        },
        xy, duration);
}

TweenHandle EffectScale(Ref<engine::GameObject> effect, engine::Vec2 xy, float duration) {
    return Tweens().To<engine::Vec2>(
        [effect] {
            return effect ? effect->GetTransform().LocalScale().XY() : engine::Vec2(1.0f, 1.0f);
        },
        [effect](engine::Vec2 v) {
            if (!effect) return;
            const Vec3 old = effect->GetTransform().LocalScale();
            effect->GetTransform().SetLocalScale(Vec3(v.x, v.y, old.z));
        },
        xy, duration);
}

TweenHandle EffectAlpha(Ref<engine::GameObject> effect, float alpha, float duration) {
    return Tweens().To<float>(
        [effect] {
            if (!effect) return 0.0f;
            const auto sprites = Sprites(*effect);
            return sprites.empty() ? 0.0f : sprites.front()->GetAlpha();
        },
        [effect](float a) { SetEffectAlpha(effect, a); }, alpha, duration);
}

}  // namespace

// ---- Starts ----

void BrickManager::MergeAndDestroyBricks(e_BrickDirection mergedWay, int i, int target, int count) {
    BeginMerge(mergedWay, i, {target}, count);
}

void BrickManager::MergeAndDestroyBricks(e_BrickDirection mergedWay, int i, int target1,
                                         int target2, int count) {
    BeginMerge(mergedWay, i, {target1, target2}, count);
}

void BrickManager::MergeAndDestroyBricks(e_BrickDirection mergedWay, int i, int target1,
                                         int target2, int target3, int count) {
    BeginMerge(mergedWay, i, {target1, target2, target3}, count);
}

void BrickManager::MergeAndDestroyBricks(e_BrickDirection mergedWay, int i, int target1,
                                         int target2, int target3, int target4, int count) {
    BeginMerge(mergedWay, i, {target1, target2, target3, target4}, count);
}

void BrickManager::BeginMerge(e_BrickDirection way, int i, const std::vector<int>& targets,
                              int count) {
    const int n = static_cast<int>(targets.size());
    if (!ValidWay(way, n)) {
        engine::log::Error("merge way {} does not fit a merge of {} bricks at cell {}",
                           static_cast<int>(way), n + 1, i);
        return;
    }
    auto plan = std::make_shared<MergePlan>();
    plan->way = way;
    plan->i = i;
    plan->targets = targets;
    plan->vertical = way == e_BrickDirection::Down;
    plan->survivorCell = plan->vertical ? targets.front() : i;
    BrickManager* survivor = plan->vertical ? BrickAtIndex(targets.front()) : this;
    std::vector<BrickManager*> others;  // the bricks of the merge besides this one
    for (int t : targets) {
        BrickManager* brick = BrickAtIndex(t);
        if (!brick) {
            engine::log::Error("merge at cell {} finds no brick in cell {}", i, t);
            return;
        }
        others.push_back(brick);
    }
    plan->survivor = survivor;
    plan->members.emplace_back(i, engine::Ref<BrickManager>(*this));
    for (size_t k = 0; k < targets.size(); ++k)
        plan->members.emplace_back(targets[k], engine::Ref<BrickManager>(*others[k]));
    if (plan->vertical) {
        plan->movers.emplace_back(*this);
    } else {
        for (BrickManager* brick : others)
            plan->movers.emplace_back(*brick);
    }

    brick_calls::Vibrate(3);
    const int result = ReturnMergeResultValue(i, count);
    plan->result = result;
    brickMergeData.i_mergeValue = result;
    brickMergeData.i_mergeLevel = CDefine::ReturnBrickLevelInt(result);
    brick_calls::MissionMakeBrick(result);
    InGameData::AddCurrentBrickMergeValue(result);
    if (plan->vertical) survivor->TurnOffGameOverChecker();

    // Effects: two bounce rings on the survivor, a before-merge effect at every brick of the
    // merge, the merge particle at the survivor.
    const Vec3 survivorPos = survivor->GetTransform().WorldPosition();
    for (int k = 0; k < 2; ++k) {
        engine::GameObject* ring = brick_calls::TakeFromPool(CDefine::BRICK_EFFECT, survivorPos);
        if (ring) ring->GetTransform().SetParent(&survivor->GetTransform(), true);
        plan->bounce.emplace_back(ring);
        SetEffectAlpha(plan->bounce.back(), 0.0f);
    }
    const std::string effectName = brick_calls::EffectSkinName();
    std::vector<Ref<engine::GameObject>> before;
    if (!effectName.empty()) {
        before.emplace_back(brick_calls::TakeFromPool(effectName, GetTransform().WorldPosition()));
        for (BrickManager* brick : others) {
            before.emplace_back(
                brick_calls::TakeFromPool(effectName, brick->GetTransform().WorldPosition()));
        }
    }
    plan->mergeEffect = brick_calls::TakeFromPool(CDefine::MERGE_PARTICLE, survivorPos);
    float beforeMergeduration = 0.0f;
    if (!before.empty()) {
        if (engine::ParticleSystem* p = Particles(before.front())) {
            beforeMergeduration = p->Main().duration;
        }
    }
    if (engine::ParticleSystem* p = Particles(plan->mergeEffect)) {
        const auto& lifetime = p->Main().startLifetime;
        plan->particlePlayDuration =
            (p->Main().duration + std::max(lifetime.constantMin, lifetime.constantMax)) *
            CDefine::f_mergeEffectInterval;
    }

    SetSortingOrder(10000 - 10 * plan->survivorCell);

    // Entries of the partners (a brick whose own move has not yet ended) go with this merge.
    for (BrickManager* brick : others)
        brick->HandPendingMovesTo(*this);
    if (n == 1) {
        for (const auto& mover : plan->movers)
            mover->e_myMovingStatus = e_BrickMoveStatus::WillMoveDown;
        survivor->e_myMovingStatus = e_BrickMoveStatus::DontMove;
        HandPendingMovesTo(*survivor);
        plan->AddEntries(1);
    } else {
        for (BrickManager* brick : others)
            brick->e_myMovingStatus = e_BrickMoveStatus::WillBeMerge;
        e_myMovingStatus = e_BrickMoveStatus::DontMove;
        ReleasePendingMoves();
        plan->AddEntries(n);
    }

    Tweens()
        .CreateSequence()
        .AppendInterval(beforeMergeduration)
        .SetLink(GetGameObject().Watch())
        .OnStart([before, effectName, beforeMergeduration] {
            if (!effectName.empty()) brick_calls::PlaySound(effectName + "_Sound", 1.0f);
            for (const auto& effect : before) {
                if (!effect) continue;
                engine::Transform& t = effect->GetTransform();
                Vec3 p = t.WorldPosition();
                p.y += kBeforeMergeEffectRise;
                t.SetWorldPosition(p);
                if (auto* player = effect->GetComponent<InGameEffectManager>()) {
                    player->PlayMergeEffect(beforeMergeduration);
                }
            }
        })
        .OnComplete([this, plan] { RunMainMerge(plan); });
}

// ---- The main stage ----

void BrickManager::RunMainMerge(const std::shared_ptr<MergePlan>& plan) {
    ScoreManager::AddComboValue();
    const int points = ScoreManager::GetScoreWith(plan->result);
    if (BrickManager* survivor = plan->survivor.Get()) {
        ShowComboEffect(survivor->GetTransform().WorldPosition().XY(), plan->i, points);
    }

    auto survivor = std::make_shared<Ref<BrickManager>>(plan->survivor);
    const engine::Vec2 baseScale =
        plan->survivor ? plan->survivor->GetTransform().LocalScale().XY() : engine::Vec2(1, 1);
    const engine::Vec2 upScale(baseScale.x * CDefine::v2_bounceUpScale.x,
                               baseScale.y * CDefine::v2_bounceUpScale.y);
    const Vec3 anchor = AnchorLocalPosition(plan->survivorCell);

    engine::Sequence seq = Tweens().CreateSequence();
    seq.SetEase(engine::Ease::OutCubic).SetLink(GetGameObject().Watch());
    seq.OnStart([plan, survivor] {
        const int combo = ScoreManager::comboCount;
        if (InGameManager* controller = brick_calls::Controller()) {
            controller->MoveBackBrickPosition(
                CDefine::BRICK_MOVEBACK_VALUE +
                CDefine::BRICK_MOVE_WEIGHT *
                    (CDefine::BRICK_MOVE_COMBO_WEIGHT * static_cast<float>(combo - 1)));
        }
        if (plan->vertical) {
            if (BrickManager* again = BrickAtIndex(plan->survivorCell)) {
                plan->survivor = again;
                *survivor = plan->survivor;
            }
        }
        if (plan->mergeEffect) {
            if (auto* player = plan->mergeEffect->GetComponent<InGameEffectManager>()) {
                player->PlayMergeEffect(plan->particlePlayDuration);
            }
        }
        brick_calls::PlaySound(brick_calls::Sound::mergeBrick, 1.0f);
    });

    // The moving bricks slide in and fade.
    for (const auto& mover : plan->movers) {
        if (plan->vertical) {
            seq.Insert(0.0f, LocalY(mover, anchor.y, CDefine::f_brickMoveMergeSpeed));
        } else if (plan->targets.size() == 1) {
            seq.Insert(kHorizontalStart, LocalX(mover, anchor.x, CDefine::f_brickMoveMergeSpeed));
        } else {
            seq.Insert(kHorizontalStart,
                       LocalXY(mover, anchor.XY(), CDefine::f_brickMoveMergeSpeed));
        }
        seq.Insert(kFadeStart, ImageAlpha(mover, 0.0f, CDefine::f_brickMoveMergeSpeed));
    }

    // The survivor swells, shows the result and settles; the rings bounce after it.
    seq.Insert(plan->vertical ? 0.0f : kFadeStart,
               SurvivorScale(survivor, upScale, CDefine::f_brickMergeScaleUpSpeed));
    seq.InsertCallback(CDefine::f_brickFadeOutSpeed, [survivor, plan] {
        if (BrickManager* s = survivor->Get()) s->ShowValue(plan->result);
    });
    seq.Insert(kScaleDownAt,
               SurvivorScale(survivor, baseScale, CDefine::f_brickMergeScaleDownSpeed));
    const Ref<engine::GameObject> ring1 = plan->bounce.size() > 0 ? plan->bounce[0] : nullptr;
    const Ref<engine::GameObject> ring2 = plan->bounce.size() > 1 ? plan->bounce[1] : nullptr;
    seq.InsertCallback(kScaleDownAt, [ring1] { SetEffectAlpha(ring1, 1.0f); });
    if (ring1) {
        seq.Insert(kBounce1At,
                   EffectScale(ring1, CDefine::v2_bigScale, CDefine::f_mergeEffectSpeedDuration));
        seq.Insert(kBounce1At, EffectAlpha(ring1, 0.0f, CDefine::f_alphaValueToZeroDuration));
    }
    seq.InsertCallback(kBounce1At, [ring2] { SetEffectAlpha(ring2, 1.0f); });
    if (ring2) {
        seq.Insert(kBounce2At,
                   EffectScale(ring2, CDefine::v2_smallScale, CDefine::f_mergeEffectSpeedDuration));
        seq.Insert(kBounce2At, EffectAlpha(ring2, 0.0f, CDefine::f_alphaValueToZeroDuration));
    }
    seq.InsertCallback(kMergeEnd, [] {});

    plan->baseScale = baseScale;
    seq.OnComplete([this, plan] {
        ResetBrickEffect(plan->bounce);
        plan->ReleaseEntries();
        if (!MergeStillOnBoard(*plan)) {
            AbandonMerge(*plan);
            return;
        }
        CompleteMerge(plan->way, plan->i, plan->targets, plan->result);
    });
}

// ---- A merge whose bricks were taken away ----

bool BrickManager::MergeStillOnBoard(const MergePlan& plan) {
    for (const auto& [cell, brick] : plan.members) {
        if (!brick || BrickAtIndex(cell) != brick.Get()) return false;
    }
    return true;
}

void BrickManager::AbandonMerge(const MergePlan& plan) {
    // A continue cleared some of its bricks while it played: the board keeps what it holds now,
    // and every brick of the merge still in its cell goes back to rest as it was, in place.
    engine::log::Warn("a merge at cell {} lost its bricks while it played; the board keeps them",
                      plan.i);
    for (const auto& [cell, brick] : plan.members) {
        if (!brick || BrickAtIndex(cell) != brick.Get()) continue;
        BrickManager& b = *brick;
        b.e_myMovingStatus = e_BrickMoveStatus::CanMove;
        b.GetTransform().SetLocalPosition(b.AnchorLocalPosition(cell));
        const Vec3 scale = b.GetTransform().LocalScale();
        if (&b == plan.survivor.Get()) {
            b.GetTransform().SetLocalScale(Vec3(plan.baseScale.x, plan.baseScale.y, scale.z));
        }
        if (b.brickSpriteImage) b.brickSpriteImage->SetAlpha(1.0f);
        b.ShowValue(InGameData::GetBrickValueAtIndex(cell));
        b.SetSortingOrder(1000 - 10 * cell);
        b.TurnOnGameOverChecker();
    }
}

// ---- Completions ----

namespace {

// Highest level and score, common to every completion.
void ScoreMerge(int result) {
    if (InGameManager* controller = brick_calls::Controller()) {
        controller->SaveHighestBrickLevel(CDefine::ReturnBrickLevelInt(result));
    }
    if (ScoreManager* score = brick_calls::Score()) score->AddScore(result);
}

}  // namespace

void BrickManager::MergeAndDestroyBricksComplete(e_BrickDirection mergedWay, int i, int target,
                                                 int i_mergeResultValue) {
    CompleteMerge(mergedWay, i, {target}, i_mergeResultValue);
}

void BrickManager::MergeAndDestroyBricksComplete(e_BrickDirection mergedWay, int i, int target1,
                                                 int target2, int i_mergeResultValue) {
    CompleteMerge(mergedWay, i, {target1, target2}, i_mergeResultValue);
}

void BrickManager::MergeAndDestroyBricksComplete(e_BrickDirection mergedWay, int i, int target1,
                                                 int target2, int target3, int i_mergeResultValue) {
    CompleteMerge(mergedWay, i, {target1, target2, target3}, i_mergeResultValue);
}

void BrickManager::MergeAndDestroyBricksComplete(e_BrickDirection mergedWay, int i, int target1,
                                                 int target2, int target3, int target4,
                                                 int i_mergeResultValue) {
    CompleteMerge(mergedWay, i, {target1, target2, target3, target4}, i_mergeResultValue);
}

void BrickManager::CompleteMerge(e_BrickDirection way, int i, const std::vector<int>& targets,
                                 int result) {
    if (targets.empty()) {
        engine::log::Error("a merge at cell {} ends with no targets", i);
        return;
    }
    if (targets.size() == 1) {
        CompletePairMerge(way, i, targets.front(), result);
    } else {
        CompleteFamilyMerge(way, i, targets, result);
    }
}

void BrickManager::CompletePairMerge(e_BrickDirection mergedWay, int i, int t, int result) {
    // The merged board is saved whole: the surviving cell, the emptied one and the score.
    engine::PreferenceStore::Transaction merged(CPrefs::Store());
    ScoreMerge(result);
    if (mergedWay != e_BrickDirection::Down) {
        // Sideways: this brick survives in cell i; the mover's cell is refilled from above.
        InGameData::SetCell(i, result, InGameData::GetBrickObjectAtIndex(i));
        i_brickManagerIndex = i;
        CPrefs::SaveLastActionedPos(i);
        engine::GameObject* const moverObj = InGameData::GetBrickObjectAtIndex(t);
        InGameData::ClearCell(t);
        if (moverObj) {
            if (auto* mover = moverObj->GetComponent<BrickManager>()) {
                mover->e_myMovingStatus = e_BrickMoveStatus::CanMove;
            }
            e_myMovingStatus = e_BrickMoveStatus::CanMove;
            brick_calls::ReturnToPool(*moverObj);
            StartFallInto(t);
        }
        if (InGameData::GetBrickObjectAtIndex(i)) {
            if (SetupBrickMatrixMerge(i).i_mergeCount == 0) TurnOnGameOverChecker();
        }
        return;
    }
    // Down: the target at t = i + 5 survives; this brick (the mover) goes back to the pool.
    InGameData::SetCell(t, result, InGameData::GetBrickObjectAtIndex(t));
    CPrefs::SaveLastActionedPos(t);
    engine::GameObject* const moverObj = InGameData::GetBrickObjectAtIndex(i);
    InGameData::ClearCell(i);
    if (moverObj) {
        if (BrickManager* survivor = BrickAtIndex(t)) {
            survivor->e_myMovingStatus = e_BrickMoveStatus::CanMove;
        }
        e_myMovingStatus = e_BrickMoveStatus::CanMove;
        brick_calls::ReturnToPool(*moverObj);
        MoveDownBrick(i);
    }
    if (BrickManager* survivor = BrickAtIndex(t)) survivor->SetupBrickMatrixMerge(t);
}

void BrickManager::CompleteFamilyMerge(e_BrickDirection way, int i, const std::vector<int>& targets,
                                       int result) {
    // The merged board is saved whole: the survivor, every emptied cell and the score.
    engine::PreferenceStore::Transaction merged(CPrefs::Store());
    ScoreMerge(result);
    InGameData::SetCell(i, result, InGameData::GetBrickObjectAtIndex(i));
    i_brickManagerIndex = i;
    CPrefs::SaveLastActionedPos(i);
    e_myMovingStatus = e_BrickMoveStatus::CanMove;
    for (int t : targets) {
        engine::GameObject* obj = InGameData::GetBrickObjectAtIndex(t);
        if (!obj) continue;
        InGameData::ClearCell(t);
        if (auto* brick = obj->GetComponent<BrickManager>()) {
            brick->e_myMovingStatus = e_BrickMoveStatus::CanMove;
        }
        brick_calls::ReturnToPool(*obj);
        StartFallInto(t);
    }
    switch (way) {
        case e_BrickDirection::LeftDown:
        case e_BrickDirection::RightDown:
            // The freed down-side cell takes the survivor at once.
            MoveDownBrick(i + CDefine::i_lineSize, 1);
            break;
        case e_BrickDirection::LeftUpper:
        case e_BrickDirection::RightUpper:
        case e_BrickDirection::UpperDown:
        case e_BrickDirection::LeftRight:
            if (SetupBrickMatrixMerge(i).i_mergeCount == 0) TurnOnGameOverChecker();
            break;
        default:
            // Four and five bricks: the survivor falls into whatever its down side freed.
            StartFallInto(i + CDefine::i_lineSize);
            break;
    }
}
