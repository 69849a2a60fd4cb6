/*
 * Lands bricks beside or below equal ones and steps game time in small slices to check a merge at
 * chosen moments: during the slide, just before it completes and just after. Object pointers are
 * taken right after Land and reused later, because board values stay unchanged until the merge
 * completes while transforms, alpha and sprites move earlier. Effects come from the shared pool,
 * so the checks also follow them until they are inactive again.
 */
#include "BoardFixture.h"

// The merge's timing on game time: the before-merge wait, the main stage on its eased timeline,
// the shape of the moving brick's slide, and what is left when it ends.

using MergeTimelineTest = BoardTest;

namespace {

// The checks below sit as little as 0.01 s to either side of an expected moment, so a step must be
// well under that; 0.005 s gives two steps of margin.
constexpr float kStep = 0.005f;

}  // namespace

TEST_F(MergeTimelineTest, ATwoBrickMergeEndsAfterTheBeforeMergeWaitAndTheMainStage) {
    Place(MakeCells({{32, 4}}));
    Land(31, 4);  // sideways: the landed brick survives, the brick in 32 slides in
    // Cells 31 and 32 are neighbours in row 6, so this merge runs along x. Both pointers must be
    // read now, while each index still has its brick.
    engine::GameObject* survivor = ObjectAt(31);
    engine::GameObject* mover = ObjectAt(32);
    const float moverY = mover->GetTransform().LocalPosition().y;
    const float startX = mover->GetTransform().LocalPosition().x;

    const float end = kBeforeMerge + kMainMerge;
    Run(kBeforeMerge + 0.05f, kStep);
    const engine::Vec3 midway = mover->GetTransform().LocalPosition();
    EXPECT_LT(midway.x, startX) << "the mover slides towards the survivor";
    EXPECT_GT(midway.x, survivor->GetTransform().LocalPosition().x);
    EXPECT_FLOAT_EQ(midway.y, moverY) << "a sideways merge moves x only";
    EXPECT_GT(survivor->GetTransform().LocalScale().x, 1.0f) << "the survivor swells";

    // Takes off the time already run, so the total is end - 0.01: the last moment at which the old
    // values must still be there.
    Run(end - 0.01f - (kBeforeMerge + 0.05f), kStep);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(32), 4) << "not complete before its time";
    // Slide and fade are finished before the board values change, so the mover is already
    // invisible on the survivor's cell while index 32 still reads 4.
    EXPECT_FLOAT_EQ(mover->GetTransform().LocalPosition().x, board->GetChild(31).LocalPosition().x);
    EXPECT_FLOAT_EQ(mover->GetComponent<BrickManager>()->brickSpriteImage->GetAlpha(), 0.0f);
    Run(0.02f, kStep);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(31), 8);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(32), 0);
    EXPECT_FALSE(mover->ActiveSelf()) << "the mover is back in the pool";
    EXPECT_FLOAT_EQ(survivor->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(survivor->GetTransform().LocalScale().y, 1.0f);
    EXPECT_EQ(survivor->GetComponent<BrickManager>()->brickSpriteImage->GetSprite(),
              CSingletonMono<SkinDataManager>::newInstance()->ReturnBrickSpriteImage(8));
    for (const auto& obj : pool->poolingObjectsList) {
        if (obj->GetName() != "brickEffect") continue;
        EXPECT_FALSE(obj->ActiveSelf()) << "the bounce rings went back";
        EXPECT_EQ(obj->GetTransform().Parent(), &pool->GetTransform());
        EXPECT_FLOAT_EQ(obj->GetTransform().LocalScale().x, 1.0f);
    }
    Run(0.5f, kStep);
    EXPECT_TRUE(AtRest());
}

TEST_F(MergeTimelineTest, TheResultShowsEarlyOnTheEasedTimeline) {
    Place(MakeCells({{32, 4}}));
    Land(31, 4);
    auto* survivor = BrickAtIndex(31);
    const auto four = survivor->brickSpriteImage->GetSprite();
    // The result shows at 0.2 s of timeline: with the out-cubic ease over 0.4095 s that point
    // is reached after about 0.082 s.
    Run(kBeforeMerge + 0.07f, kStep);
    EXPECT_EQ(survivor->brickSpriteImage->GetSprite(), four);
    // The two probes, at 0.07 s and 0.10 s after the wait, bracket the expected 0.082 s. A linear
    // timeline would show the result only at 0.2 s and fail here.
    Run(0.03f, kStep);
    EXPECT_NE(survivor->brickSpriteImage->GetSprite(), four);
}

// Unlike the sideways case, here the landed brick moves: index 27 (row 5, column 2) slides to 32
// (row 6, column 2). The 64 in 31 matches neither 4 nor the resulting 8, so no second merge
// follows.
TEST_F(MergeTimelineTest, AVerticalMergeSlidesTheUpperBrickAlongY) {
    Place(MakeCells({{32, 4}, {31, 64}}));
    Land(27, 4);
    engine::GameObject* mover = ObjectAt(27);
    const engine::Vec3 start = mover->GetTransform().LocalPosition();
    Run(kBeforeMerge + 0.05f, kStep);
    const engine::Vec3 midway = mover->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(midway.x, start.x);
    EXPECT_GT(midway.y, start.y) << "towards row 6, which is higher on screen";
    EXPECT_LT(midway.y, board->GetChild(32).LocalPosition().y);
    Run(1.0f, kStep);
    EXPECT_EQ(Values(), MakeCells({{32, 8}, {31, 64}}));
}

TEST_F(MergeTimelineTest, EffectsPlayAndReturnThemselves) {
    Place(MakeCells({{32, 4}}));
    // Must be read before Land, since it identifies the mover's own effect among those that the
    // merge starts.
    const engine::Vec3 moverAt = ObjectAt(32)->GetTransform().WorldPosition();
    Land(31, 4);
    engine::GameObject* before = nullptr;
    engine::GameObject* particle = nullptr;
    for (const auto& obj : pool->poolingObjectsList) {
        if (obj->GetName() == effectName && obj->ActiveSelf() &&
            std::abs(obj->GetTransform().WorldPosition().x - moverAt.x) < 1e-4f) {
            before = obj.Get();
        }
        if (obj->GetName() == "MergeEffect" && obj->ActiveSelf()) particle = obj.Get();
    }
    ASSERT_NE(before, nullptr) << "a before-merge effect at each brick of the merge";
    ASSERT_NE(particle, nullptr);
    Frames(1, kStep);
    EXPECT_NEAR(before->GetTransform().WorldPosition().y, moverAt.y + 0.07f, 1e-5f);
    EXPECT_TRUE(before->GetComponent<engine::ParticleSystem>()->IsPlaying());
    // With the single frame above, 0.185 s have passed since the end of the wait; the next run
    // makes it 0.225 s, so the two checks enclose the return at 0.2 s.
    Run(kBeforeMerge + 0.2f - 0.02f, kStep);
    EXPECT_TRUE(before->ActiveSelf());
    Run(0.04f, kStep);
    EXPECT_FALSE(before->ActiveSelf()) << "back 0.2 s after its duration";

    // The merge particle plays from the main stage for (0.3 + 0.5) x 1.2 s, then 0.2 s more.
    EXPECT_TRUE(particle->ActiveSelf());
    Run(kBeforeMerge + 0.96f + 0.2f - 0.46f - 0.03f, kStep);
    EXPECT_TRUE(particle->ActiveSelf());
    Run(0.06f, kStep);
    EXPECT_FALSE(particle->ActiveSelf());
}
