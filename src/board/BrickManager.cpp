#include "board/BrickManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/BrickManagerCalls.h"
#include "board/ComboEfffectManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/ScoreManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/util/Log.h"

// Design notes: the merge scan.
//
// A brick that comes to rest (after a shot, a fall, a merge or an item) looks at its four
// neighbours. A neighbour joins when it holds the same value below 16384 and both bricks are at
// rest (CanMove): the statuses are what keep concurrent merges and falls apart, since a brick
// that merges or falls is never CanMove. The scan's order matters and is part of the rules:
//   left, right; then down: an empty down-side cell cancels every sideways find and makes this
//   brick fall instead (gravity wins), a down neighbour that is about to leave makes it follow;
//   then upper: it joins only a merge already found, and a lone equal upper neighbour is handed
//   its own scan at once, so it merges down into this brick (never the other way round).
// Each flag adds one to the count, so each count has exactly one matching shape. A scan that
// finds nothing ends this brick's move: its game-over bar goes on, its cell is saved (or it
// falls), and the pending move the brick holds (its shot's or its fall's) is removed. A scan of
// a brick that holds none (the whole-board rescan) removes nothing, so it cannot take away the
// entries of a merge or fall that another scan of the same rescan has just started. A scan
// that finds a merge hands its entry to the merge.

namespace {

constexpr int kLine = CDefine::i_lineSize;

int Value(int i) {
    return i >= 0 && i < InGameData::GetIntBrickListSize() ? InGameData::GetBrickValueAtIndex(i)
                                                           : 0;
}

engine::BoxCollider2D* BarCollider(const engine::Ref<engine::GameObject>& bar) {
    return bar ? bar->GetComponent<engine::BoxCollider2D>() : nullptr;
}

}  // namespace

BrickManager* BrickAtIndex(int i) {
    if (i < 0 || i >= InGameData::GetIntBrickListSize()) return nullptr;
    engine::GameObject* obj = InGameData::GetBrickObjectAtIndex(i);
    return obj ? obj->GetComponent<BrickManager>() : nullptr;
}

// ---- Board helpers ----

engine::Transform* BrickManager::Board() const {
    if (InGameManager* controller = brick_calls::Controller()) {
        if (controller->t_brickPosition) return controller->t_brickPosition.Get();
    }
    return GetTransform().Parent();
}

engine::Vec3 BrickManager::AnchorLocalPosition(int k) const {
    engine::Transform* board = Board();
    if (board && k >= 0 && k < board->ChildCount()) return board->GetChild(k).LocalPosition();
    engine::log::Error("the board has no anchor for cell {}", k);
    return GetTransform().LocalPosition();
}

void BrickManager::SetSortingOrder(int imageOrder) {
    if (brickSpriteImage) brickSpriteImage->SetSortingOrder(imageOrder);
    if (brickLevelBackGround) brickLevelBackGround->SetSortingOrder(imageOrder - 1);
}

void BrickManager::ShowValue(int value) {
    if (brickSpriteImage) brickSpriteImage->SetSprite(brick_calls::BrickSprite(value));
}

void BrickManager::StartFallInto(int e) {
    StartCoroutine(CoMoveDownBrick(e, CDefine::f_brickDownDelay));
}

// ---- Pending moves ----

void BrickManager::HoldPendingMove() {
    InGameData::AddMovingBrick();
    ++m_heldMoves;
}

void BrickManager::ReleasePendingMoves() {
    for (; m_heldMoves > 0; --m_heldMoves)
        InGameData::RemoveMovingBrick();
}

void BrickManager::HandPendingMovesTo(BrickManager& other) {
    if (&other == this) return;
    other.m_heldMoves += m_heldMoves;
    m_heldMoves = 0;
}

void BrickManager::OnDisable() {
    ReleasePendingMoves();
}

// ---- Merge scan ----

BrickMergeData BrickManager::SetupBrickMatrixMerge(int i) {
    brickMergeData = BrickMergeData{};
    return ScanBrickMatrixMerge(i);
}

namespace {

// The neighbours of a scanning brick found equal and at rest, as bits of a pattern.
enum NeighbourBit : unsigned { kLeftBit = 1, kRightBit = 2, kDownBit = 4, kUpperBit = 8 };

// What a pattern of equal neighbours merges as: its way, and its targets in the order the merge
// takes them (the way names the shape, the order decides which brick slides in from where).
struct MergeShape {
    e_BrickDirection way = e_BrickDirection::None;
    std::array<NeighbourBit, 4> targets{};
    int count = 0;
};

constexpr MergeShape Shape(e_BrickDirection way, std::initializer_list<NeighbourBit> targets) {
    MergeShape shape;
    shape.way = way;
    for (NeighbourBit t : targets)
        shape.targets[static_cast<size_t>(shape.count++)] = t;
    return shape;
}

// Indexed by the pattern. An upper neighbour is only looked at once another neighbour was
// found, so the upper brick alone (8) never comes here: it merges down through its own scan.
constexpr std::array<MergeShape, 16> kMergeShapes = [] {
    using W = e_BrickDirection;
    std::array<MergeShape, 16> s{};
    s[kLeftBit] = Shape(W::Left, {kLeftBit});
    s[kRightBit] = Shape(W::Right, {kRightBit});
    s[kDownBit] = Shape(W::Down, {kDownBit});
    s[kLeftBit | kRightBit] = Shape(W::LeftRight, {kLeftBit, kRightBit});
    s[kLeftBit | kDownBit] = Shape(W::LeftDown, {kLeftBit, kDownBit});
    s[kRightBit | kDownBit] = Shape(W::RightDown, {kRightBit, kDownBit});
    s[kLeftBit | kUpperBit] = Shape(W::LeftUpper, {kLeftBit, kUpperBit});
    s[kRightBit | kUpperBit] = Shape(W::RightUpper, {kRightBit, kUpperBit});
    s[kDownBit | kUpperBit] = Shape(W::UpperDown, {kUpperBit, kDownBit});
    s[kLeftBit | kRightBit | kDownBit] = Shape(W::RightLeftDown, {kLeftBit, kRightBit, kDownBit});
    s[kLeftBit | kRightBit | kUpperBit] =
        Shape(W::RightLeftUpper, {kLeftBit, kRightBit, kUpperBit});
    s[kLeftBit | kDownBit | kUpperBit] = Shape(W::LeftUpperDown, {kLeftBit, kUpperBit, kDownBit});
    s[kRightBit | kDownBit | kUpperBit] =
        Shape(W::RightUpperDown, {kUpperBit, kRightBit, kDownBit});
    s[kLeftBit | kRightBit | kDownBit | kUpperBit] =
        Shape(W::LeftRightUpperDown, {kLeftBit, kRightBit, kDownBit, kUpperBit});
    return s;
}();

// The cell of a neighbour of cell i.
int NeighbourCell(int i, NeighbourBit side) {
    switch (side) {
        case kLeftBit:
            return i - 1;
        case kRightBit:
            return i + 1;
        case kDownBit:
            return i + kLine;
        case kUpperBit:
            break;
    }
    return i - kLine;
}

}  // namespace

BrickMergeData BrickManager::ScanBrickMatrixMerge(int i) {
    if (i < 0 || i >= InGameData::GetIntBrickListSize()) {
        engine::log::Error("merge scan of cell {} outside the board", i);
        return brickMergeData;
    }
    BrickMergeData& record = brickMergeData;
    const unsigned pattern = FindMergePattern(i);
    const BrickManager* here = BrickAtIndex(i);
    if (here && here->e_myMovingStatus != e_BrickMoveStatus::WillMoveDown) {
        if (pattern == 0) {
            SetSortingOrder(1000 - 10 * i);
            // At rest where it is (the cell door saved it), or it falls into the gap.
            const int d = i + kLine;
            if (i / kLine != CDefine::i_rowMax && Value(d) == 0) StartFallInto(d);
        } else {
            StartMergeOf(pattern, i);
        }
    }
    if (record.i_mergeCount < 1) {
        TurnOnGameOverChecker();
        ReleasePendingMoves();
    }
    return record;
}

unsigned BrickManager::FindMergePattern(int i) {
    BrickMergeData& record = brickMergeData;
    const int row = i / kLine;
    const int column = i % kLine;
    const int d = i + kLine;
    const int u = i - kLine;
    const int v = Value(i);

    auto mergeable = [&](int n) {
        const int value = Value(n);
        if (value == 0 || value != v || v >= CDefine::NOT_MERGE_VALUE) return false;
        if (e_myMovingStatus != e_BrickMoveStatus::CanMove) return false;
        const BrickManager* other = BrickAtIndex(n);
        return other != nullptr && other->e_myMovingStatus == e_BrickMoveStatus::CanMove;
    };

    unsigned pattern = 0;
    auto found = [&](NeighbourBit side) {
        pattern |= side;
        ++record.i_mergeCount;
    };
    if (column != 0 && mergeable(i - 1)) found(kLeftBit);
    if (column != kLine - 1 && mergeable(i + 1)) found(kRightBit);
    if (row != CDefine::i_rowMax) {
        if (Value(d) == 0) {
            // An empty cell below wins: the brick falls first, and scans again where it lands.
            record.i_mergeCount = 0;
            pattern = 0;
            StartFallInto(d);
        } else if (mergeable(d)) {
            found(kDownBit);
        } else if (const BrickManager* below = BrickAtIndex(d);
                   below && below->e_myMovingStatus == e_BrickMoveStatus::WillMoveDown) {
            StartFallInto(d);
        }
    }
    if (row != 0) {
        if (record.i_mergeCount != 0) {
            if (mergeable(u)) found(kUpperBit);
        } else if (v != 0 && Value(u) == v) {
            // The upper brick merges down into this one through its own scan.
            if (BrickManager* above = BrickAtIndex(u)) above->SetupBrickMatrixMerge(u);
        }
    }
    return pattern;
}

void BrickManager::StartMergeOf(unsigned pattern, int i) {
    const int count = brickMergeData.i_mergeCount;
    const MergeShape& shape = kMergeShapes[pattern & 15u];
    if (shape.way == e_BrickDirection::None || shape.count != count) {
        engine::log::Error("merge of {} at cell {} matches no direction", count, i);
        return;
    }
    std::vector<int> targets;
    for (int k = 0; k < shape.count; ++k)
        targets.push_back(NeighbourCell(i, shape.targets[static_cast<size_t>(k)]));
    BeginMerge(shape.way, i, targets, count);
}

int BrickManager::ReturnMergeResultValue(int i, int count) {
    const std::int64_t value = Value(i);
    const int shift = std::clamp(count, 0, 30);
    return static_cast<int>(std::min<std::int64_t>(
        value << shift, static_cast<std::int64_t>(CDefine::NOT_MERGE_VALUE)));
}

// ---- Game-over bar ----

void BrickManager::TurnOnGameOverChecker() {
    if (engine::BoxCollider2D* collider = BarCollider(gameOverCheckBar)) collider->SetEnabled(true);
}

void BrickManager::TurnOffGameOverChecker() {
    if (engine::BoxCollider2D* collider = BarCollider(gameOverCheckBar)) {
        collider->SetEnabled(false);
    }
}

bool BrickManager::GetGameOverCheckerCollider() const {
    const engine::BoxCollider2D* collider = BarCollider(gameOverCheckBar);
    return collider != nullptr && collider->IsEnabled();
}

// ---- Effects ----

void BrickManager::ResetBrickEffect(
    const std::vector<engine::Ref<engine::GameObject>>& effectArray) {
    for (const auto& effect : effectArray) {
        if (!effect) continue;
        engine::Transform& t = effect->GetTransform();
        const engine::Vec3 s = t.LocalScale();
        t.SetLocalScale(engine::Vec3(1.0f, 1.0f, s.z));
        brick_calls::ReturnToPool(*effect);
    }
}

void BrickManager::ShowComboEffect(engine::Vec2 v2TargetPosition, int i_myBrickIndex,
                                   int i_gotScore) {
    const engine::Vec2 offset =
        (i_myBrickIndex % kLine) < 3 ? engine::Vec2(0.3f, 0.1f) : engine::Vec2(-0.3f, 0.1f);
    const engine::Vec2 at = v2TargetPosition + offset;
    engine::GameObject* effect = brick_calls::TakeFromPool(CDefine::COMBO_EFFECT, engine::Vec3(at));
    comboEffect = effect;
    if (!effect) return;
    if (auto* texts = effect->GetComponent<ComboEfffectManager>()) {
        texts->PlayComboEffect(ScoreManager::comboCount, at, i_gotScore);
    } else {
        engine::log::Error("\"{}\" has no ComboEfffectManager", CDefine::COMBO_EFFECT);
    }
}

// ---- Items ----

void BrickManager::UpgradeBrickWithIndex() {
    const int k = i_brickManagerIndex;
    const int value = Value(k) * 2;
    InGameData::SetCell(k, value, InGameData::GetBrickObjectAtIndex(k));
    ShowValue(value);
    CPrefs::SaveLastActionedPos(k);
    StartCoroutine(SetupBrickMatrixMergeWithDealy(k, CDefine::f_magicItemUseInterval));
}

void BrickManager::DestroyBrickWithIndex() {
    const int k = i_brickManagerIndex;
    if (brickSpriteImage) brickSpriteImage->SetAlpha(0.0f);
    InGameData::ClearCell(k);
    CPrefs::SaveLastActionedPos(k);
    StartCoroutine(MoveDownBrickWithDelay(k, CDefine::f_hammerItemUseInterval));
}
