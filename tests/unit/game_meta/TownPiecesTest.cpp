/*
 * Runs reward pieces through simulated time and checks when they land, what they report and when
 * they are gone. A piece starts at the origin and flies to a target at (3, 4); its onArrive
 * callback records the kind and value in landed, while pieces keeps a Ref to tell whether it still
 * exists. A last test applies the same stepping to the spring of a tapped building.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MetaFixture.h"
#include "core/StatisticsData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "meta/BuildingAnimationManager.h"
#include "meta/ObtainableObjManager.h"

namespace {

using Kind = ObtainableObjManager::e_PieceKind;

class TownPiecesTest : public MetaTest {
  protected:
    void SetUp() override {
        MetaTest::SetUp();
        target = &scene->CreateObject("GoldIcon");
        target->GetTransform().SetLocalPosition({3.0f, 4.0f, 0.0f});
    }
    // A piece at the origin whose landings are recorded.
    ObtainableObjManager& Piece() {
        engine::GameObject& object = scene->CreateObject("Piece");
        object.AddComponent<engine::SpriteRenderer>();
        auto& piece = object.AddComponent<ObtainableObjManager>();
        piece.onArrive = [this](Kind kind, int value) { landed.push_back({kind, value}); };
        pieces.emplace_back(piece);
        // The returned reference is good only while the piece lives, so a test that runs past the
        // landing needs a Ref.
        return piece;
    }
    int Alive() const {
        int n = 0;
        // A Ref turns false once its object is destroyed, so this counts the pieces still in the
        // scene.
        for (const auto& p : pieces)
            n += p ? 1 : 0;
        return n;
    }
    struct Landing {
        Kind kind;
        int value;
    };
    engine::GameObject* target = nullptr;
    std::vector<Landing> landed;
    std::vector<engine::Ref<ObtainableObjManager>> pieces;
};

TEST_F(TownPiecesTest, APayoutSplitIntoPiecesArrivesWholeAndPaysNothingMore) {
    StatisticsData::CurrentGold.Set(250);  // credited when the payout was claimed
    // The shares add up to the 250 already credited. The pieces must report that sum on landing
    // and leave the balance at 250, or the payout would count twice.
    for (int share : {70, 70, 70, 40})
        Piece().GoldObjectMoveToTarget(target->GetTransform(), share, e_CashGainType::building);
    Run(0.2f);
    EXPECT_TRUE(landed.empty());  // each waits 0.3 to 0.7 s before it flies
    Run(2.0f);
    int total = 0;
    for (const Landing& l : landed) {
        EXPECT_EQ(l.kind, Kind::gold);
        total += l.value;
    }
    EXPECT_EQ(landed.size(), 4u);
    EXPECT_EQ(total, 250);
    EXPECT_EQ(StatisticsData::GetCurrentGold(), 250);
    EXPECT_EQ(Alive(), 0);
}

TEST_F(TownPiecesTest, EveryKindFliesToItsCounter) {
    Piece().RubyObjectMoveToTarget(target->GetTransform(), 5);
    Piece().SkipItemObjectMoveToTarget(target->GetTransform(), 1);
    Piece().MagicItemObjectMoveToTarget(target->GetTransform(), 2);
    Piece().HammerItemObjectMoveToTarget(target->GetTransform(), 3);
    Run(0.05f);
    Run(1.7f);
    ASSERT_EQ(landed.size(), 4u);
    std::vector<Kind> kinds;
    for (const Landing& l : landed)
        kinds.push_back(l.kind);
    // Kinds are looked up anywhere in the list because the order of landing is not part of the
    // rule.
    for (Kind k : {Kind::ruby, Kind::skip, Kind::magic, Kind::hammer}) {
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), k), kinds.end());
    }
}

TEST_F(TownPiecesTest, AResultCoinCurvesIntoThePictureAndFades) {
    auto& coin = Piece();
    coin.GoldObjectMoveToTargetWithCurve(target->GetTransform(), 20);
    // The Ref is taken before the flight so that the checks can tell whether the object is still
    // there before reading it.
    engine::Ref<engine::Transform> t(coin.GetTransform());
    // Its flight lasts 1.0 to 1.6 s; run until it lands.
    for (int i = 0; i < 100 && landed.empty(); ++i)
        Run(0.02f);
    // The loop gives up after 100 steps of 0.02 s, or 2 s, which is more than the longest flight.
    // It stops at the first landing, while the coin still exists.
    ASSERT_EQ(landed.size(), 1u);
    ASSERT_TRUE(t);  // it lingers half a second after landing
    EXPECT_NEAR(t->WorldPosition().x, 3.0f, 1e-3f);
    EXPECT_NEAR(t->WorldPosition().y, 4.0f, 1e-3f);
    // The coin is fully transparent on landing although its object stays in the scene a little
    // longer.
    EXPECT_EQ(t->GetGameObject().GetComponent<engine::SpriteRenderer>()->GetAlpha(), 0.0f);
    Run(0.6f);
    EXPECT_EQ(Alive(), 0);
}

TEST_F(TownPiecesTest, APieceNeverSentIsGoneAfterThreeSeconds) {
    Piece();
    // 2.9 s and then 3.1 s fall on either side of the three-second limit.
    Run(2.9f);
    EXPECT_EQ(Alive(), 1);
    Run(0.2f);
    EXPECT_EQ(Alive(), 0);
    EXPECT_TRUE(landed.empty());
}

TEST_F(TownPiecesTest, ATappedBuildingSpringsBackToItsScale) {
    engine::GameObject& building = scene->CreateObject("Bakery");
    // A starting scale other than 1 shows that the spring returns to the building's own scale and
    // not to a fixed 1.
    building.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
    auto& animation = building.AddComponent<BuildingAnimationManager>();
    animation.PlayAnimation();
    Run(0.1f);
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_NE(building.GetTransform().LocalScale().x, 1.5f);
    animation.PlayAnimation();  // a second tap mid-spring restarts from rest
    Run(1.0f);
    EXPECT_FALSE(animation.IsPlaying());
    // The second tap came while the scale was off its rest value. Had that moment been taken as
    // rest, the building would not end at exactly 1.5.
    EXPECT_FLOAT_EQ(building.GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(building.GetTransform().LocalScale().y, 1.5f);
}

}  // namespace
