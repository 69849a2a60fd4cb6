// The flying rewards of the lobby: a reward already credited bursts into pieces around where it
// was won and each piece flies to its balance or item counter, which gives a small pulse as it
// lands. The pieces carry nothing: arriving pays nothing, and a piece that never arrives loses
// nothing.
#include <memory>

#include "app/MainUIManager.h"
#include "app/SettingStatusManager.h"
#include "core/CDefine.h"
#include "core/CSingletonMono.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"

namespace {

using engine::Vec3;
namespace ui = engine::ui;

using Effect = SettingStatusManager::e_NoramlSoundEffect;

// Canvas units per world unit of the lobby's default view (1920 canvas units over 2 x 5 world
// units), so the burst spreads as far on screen as the town's units say.
constexpr float kCanvasPerWorldUnit = 192.0f;
constexpr float kPieceSize = 84.0f;

void PlayEffect(Effect effect) {
    if (auto* sound = CSingletonMono<SettingStatusManager>::newInstance())
        sound->PlaySoundEffect(effect, MainUIManager::kRewardSoundVolume);
}

// A short grow and settle of the target as a piece lands.
void Pulse(engine::GameObject& target) {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    // The tween's lambdas hold a bare reference to this transform, so the link to the target has
    // to end the tween if the target is destroyed during the pulse.
    engine::Transform& t = target.GetTransform();
    tweens
        ->Punch([&t] { return t.LocalScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); },
                {0.18f, 0.18f, 0.0f}, 0.25f, 6, 0.5f)
        .SetLink(target.Watch());
}

}  // namespace

// Whole chunks come first, then the remainder: 150 in chunks of 70 gives 70, 70, 10, while 40 in
// chunks of 20 gives 20, 20 and no extra piece. The pieces add up to the value. A chunk of 0 or
// less gives an empty list too, which keeps the division below from dividing by zero.
std::vector<int> MainUIManager::SplitReward(int value, int chunk) {
    std::vector<int> pieces;
    if (value <= 0 || chunk <= 0) return pieces;
    for (int i = 0; i < value / chunk; ++i)
        pieces.push_back(chunk);
    if (value % chunk != 0) pieces.push_back(value % chunk);
    return pieces;
}

// The larger chunk keeps big rewards from filling the screen: 140 still flies as seven pieces of
// 20, while 141 flies as 70, 70 and 1.
int MainUIManager::GoldChunk(int value) {
    return value > 140 ? CDefine::GOLD_REWARD_REF_VALUE_70 : CDefine::GOLD_REWARD_REF_VALUE_20;
}

// The boundary belongs to the smaller chunk: 20 rubies still use RUBY_REWARD_REF_VALUE_4, and 21
// is the first value to use RUBY_REWARD_REF_VALUE_10.
int MainUIManager::RubyChunk(int value) {
    return value > 20 ? CDefine::RUBY_REWARD_REF_VALUE_10 : CDefine::RUBY_REWARD_REF_VALUE_4;
}

void MainUIManager::ShowGoldAndMoveToCashArea(int value, Vec3 position,
                                              e_CashGainType /*gainType*/) {
    // The sound does not depend on the pieces: a value of 0 splits into nothing and FlyPieces
    // returns at once, but the effect has already been played.
    PlayEffect(Effect::show_gold_reward);
    FlyPieces(SplitReward(value, GoldChunk(value)), position, goldObj.Get(), "ui/icons/icon_gold");
}

void MainUIManager::ShowRubyAndMoveToCashArea(int value, Vec3 position) {
    PlayEffect(Effect::show_item_reward);
    FlyPieces(SplitReward(value, RubyChunk(value)), position, rubyObj.Get(), "ui/icons/icon_ruby");
}

void MainUIManager::ShowSkipItemAndMovetoItemArea(int value, Vec3 position) {
    PlayEffect(Effect::show_item_reward);
    // The item counters are brought up before the pieces take off, so there is something to land
    // on. Items fly singly: a value of 3 makes three pieces, each its own object.
    ShowTopItemGroup();
    FlyPieces(SplitReward(value, 1), position, skipItemObj.Get(), "ui/icons/icon_skip");
}

void MainUIManager::ShowMagicItemAndMovetoItemArea(int value, Vec3 position) {
    PlayEffect(Effect::show_item_reward);
    ShowTopItemGroup();
    FlyPieces(SplitReward(value, 1), position, magicItemObj.Get(), "ui/icons/icon_magic");
}

void MainUIManager::ShowHammerItemAndMovetoItemArea(int value, Vec3 position) {
    PlayEffect(Effect::show_item_reward);
    ShowTopItemGroup();
    FlyPieces(SplitReward(value, 1), position, hammerItemObj.Get(), "ui/icons/icon_hammer");
}

int MainUIManager::FlyingPieceCount() const {
    // Counts whatever is parented to the layer, so the number holds only while nothing but pieces
    // is placed there.
    return flyingLayer ? flyingLayer->ChildCount() : 0;
}

void MainUIManager::FlyPieces(const std::vector<int>& pieces, Vec3 position,
                              engine::GameObject* target, const std::string& icon) {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens || !flyingLayer || pieces.empty()) return;
    engine::Transform& layer = *flyingLayer;
    // Pieces move by local position, so the world position is converted into the layer's space
    // once for the whole reward.
    const Vec3 start = layer.InverseTransformPoint(position);
    engine::Ref<engine::GameObject> targetRef(target);
    // 0.7 world units times 192 is 134.4 canvas units, the farthest a piece bursts on each axis.
    const float range = kBurstRange * kCanvasPerWorldUnit;
    // The value only goes into the piece's name; it is not passed on to the target.
    for (int value : pieces) {
        engine::GameObject& piece =
            GetGameObject().GetScene().CreateObject("Piece " + std::to_string(value), &layer);
        ui::RectTransform::Of(piece).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                           {kPieceSize, kPieceSize});
        auto& image = piece.AddComponent<ui::Image>();
        image.SetSprite(icon);
        // Without this a piece passing over a button would catch the tap meant for it.
        image.SetRaycastTarget(false);
        engine::Transform& t = piece.GetTransform();
        t.SetLocalPosition(start);
        const Vec3 burst{start.x + engine::Random::Range(-range, range),
                         start.y + engine::Random::Range(-range, range), start.z};
        // The callbacks run later, when the piece or its target may be gone, so they hold Refs and
        // test them. The layer is captured as a plain reference and is touched only after its
        // child, the piece, is found to exist.
        engine::Ref<engine::GameObject> self(piece);
        tweens
            ->To([&t] { return t.LocalPosition(); }, [&t](Vec3 p) { t.SetLocalPosition(p); }, burst,
                 kBurstSeconds)
            .SetLink(piece.Watch())
            .OnComplete([self, targetRef, &layer] {
                if (!self) return;
                engine::TweenManager* tm = engine::TweenManager::Current();
                // With nowhere to fly the piece is removed here; otherwise it would hang at its
                // burst point and stay in FlyingPieceCount.
                if (!targetRef || !tm) {
                    self->Destroy();
                    return;
                }
                engine::Transform& pt = self->GetTransform();
                // The target's place is read when the burst ends, so a counter that moved during
                // those 0.3 seconds is still hit. It is not followed during the flight itself.
                const Vec3 end =
                    layer.InverseTransformPoint(targetRef->GetTransform().WorldPosition());
                tm->To([&pt] { return pt.LocalPosition(); },
                       [&pt](Vec3 p) { pt.SetLocalPosition(p); }, end, kFlightSeconds)
                    .SetEase(engine::Ease::InQuad)
                    .SetLink(self->Watch())
                    .OnComplete([self, targetRef] {
                        // The target is tested again because it can disappear during the flight.
                        // Each landing pulses it, so three pieces give three pulses.
                        if (targetRef) Pulse(*targetRef);
                        if (self) self->Destroy();
                    });
            });
    }
}
