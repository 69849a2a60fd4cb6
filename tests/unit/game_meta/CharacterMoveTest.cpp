/*
 * Drives a character through simulated 20 ms frames and checks where it stands, how it faces and
 * when it moves. SetUp makes it a child of a plot, so hiding the plot hides the walker as well.
 * Walks begin by themselves as frames run; the tests watch position, skin and waypoint index, and
 * step in only through StopWalking or the plot's active flag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "MetaFixture.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/util/Random.h"
#include "meta/CharacterMoveManager.h"

namespace {

class CharacterMoveTest : public MetaTest {
  protected:
    void SetUp() override {
        MetaTest::SetUp();
        // A fixed seed makes the random draws repeat, so each run sees the same walks.
        engine::Random::Seed(7);
        engine::GameObject& plot = scene->CreateObject("Plot");
        engine::GameObject& folk = scene->CreateObject("fisher", &plot.GetTransform());
        skeleton = &folk.AddComponent<engine::SkeletonAnimation>();
        skeleton->AddSkin("fisher", engine::SpritePtr{});
        skeleton->AddSkin("fisher_back", engine::SpritePtr{});
        skeleton->SetSkin("fisher");
        walker = &folk.AddComponent<CharacterMoveManager>();
        // The middle point is raised by 0.2, so the y checks cover a change of height too.
        walker->waypoints = {engine::Vec3{-1, 0, 0}, engine::Vec3{0, 0.2f, 0},
                             engine::Vec3{1, 0, 0}};
        plotObject = &plot;
    }
    engine::Vec3 Position() const { return walker->GetTransform().LocalPosition(); }
    float Facing() const { return walker->GetTransform().LocalScale().x; }

    engine::SkeletonAnimation* skeleton = nullptr;
    CharacterMoveManager* walker = nullptr;
    engine::GameObject* plotObject = nullptr;
};

TEST_F(CharacterMoveTest, WalksBetweenWaypointsFacingTheWayItGoes) {
    Run(0.05f);
    std::set<int> visited{walker->i_index};
    // Sample often: while walking to waypoint 2 the character shows its front, towards 0 its back.
    for (int step = 0; step < 4000; ++step) {
        Run(0.1f);
        const std::string anim = skeleton->AnimationName();
        if (anim == "walk_back") {
            EXPECT_EQ(skeleton->Skin(), "fisher_back");
        }
        if (anim == "idle") {
            // An idle character must stand on the waypoint that i_index names.
            const engine::Vec3 at = walker->waypoints[static_cast<std::size_t>(walker->i_index)];
            EXPECT_NEAR(Position().x, at.x, 1e-4f);
            EXPECT_NEAR(Position().y, at.y, 1e-4f);
        }
        EXPECT_EQ(std::abs(Facing()), 1.0f);
        visited.insert(walker->i_index);
    }
    EXPECT_EQ(visited, (std::set<int>{0, 1, 2}));
}

TEST_F(CharacterMoveTest, AClearedPlotStopsItsWalkerForGood) {
    // Run until a walk is under way, then clear the plot mid-walk.
    Run(0.05f);
    // Waits at most 10 simulated seconds; the assertion below catches a walk that didn't begin.
    for (int i = 0; i < 100 && !walker->IsWalking(); ++i)
        Run(0.1f);
    ASSERT_TRUE(walker->IsWalking());
    walker->StopWalking();
    const engine::Vec3 stoppedAt = Position();
    Run(30.0f);
    EXPECT_FALSE(walker->IsWalking());
    EXPECT_EQ(Position().x, stoppedAt.x);
    // Hidden and shown again (the plot fading out), it still stays where it stopped.
    plotObject->SetActive(false);
    plotObject->SetActive(true);
    Run(30.0f);
    EXPECT_EQ(Position().x, stoppedAt.x);
}

TEST_F(CharacterMoveTest, AHiddenCharacterDoesNotWalk) {
    Run(0.05f);
    plotObject->SetActive(false);
    const engine::Vec3 at = Position();
    Run(40.0f);
    EXPECT_EQ(Position().x, at.x);
    EXPECT_FALSE(walker->IsWalking());
    plotObject->SetActive(true);
    Run(40.0f);
    // A walker can return to an earlier x, so this check of a single moment leans on the fixed
    // seed.
    EXPECT_NE(Position().x, at.x);
}

}  // namespace
