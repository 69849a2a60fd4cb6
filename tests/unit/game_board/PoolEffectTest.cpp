/*
 * Checks how pooled copies are filled, handed out, grown and taken back, then the components that
 * end effects without outside help, then the camera shake. An idle copy is inactive, a child of
 * the pool and parked at (-1000, -1000); taking one activates and places it, returning it restores
 * that state. Pool tests share the board fixture's pool, while the shake tests add a camera of
 * their own and measure its offset from rest frame by frame.
 */
#include <algorithm>
#include <vector>

#include "BoardFixture.h"
#include "board/CameraShake.h"
#include "board/DisappearEffect.h"
#include "board/ParticleSystemAutoDestroy.h"
#include "engine/render/Camera.h"

// The object pool, the effects that return themselves, and the camera shake.

using PoolTest = BoardTest;

TEST_F(PoolTest, CopiesWaitInactiveUnderThePoolNamedLikeTheirTemplate) {
    EXPECT_EQ(CObjectPoolingManager::instance(), pool);
    // The game's pool: bricks for a full board, the waiting brick and every merge's movers.
    EXPECT_EQ(pool->ReturnObjectCounterByName("brickEffect"), scenes::PoolCopiesOf("brickEffect"));
    EXPECT_EQ(pool->ReturnObjectCounterByName("A_brick"), scenes::PoolCopiesOf("A_brick"));
    // A full board is 7 rows of 5, so 35 bricks, and one more waits to be shot; fewer copies would
    // make the pool grow during ordinary play.
    EXPECT_GE(scenes::PoolCopiesOf("A_brick"), 35 + 1);
    for (const auto& obj : pool->poolingObjectsList) {
        EXPECT_FALSE(obj->ActiveSelf()) << obj->GetName();
        EXPECT_EQ(obj->GetTransform().Parent(), &pool->GetTransform());
        EXPECT_EQ(obj->GetTransform().WorldPosition().XY(), engine::Vec2(-1000, -1000));
    }
    EXPECT_EQ(pool->ReturnMyObjectType("brickEffect")->GetName(), "brickEffect");
    EXPECT_EQ(pool->ReturnMyObjectType("nothing"), nullptr);
}

// Uses up every idle copy, forces one extra to be made, then returns two to see which is handed
// out first. Growth is permanent: the count stays at copies + 1 after the returns.
TEST_F(PoolTest, AKindThatRunsOutGrowsAndIdleCopiesAreReusedInListOrder) {
    const int copies = scenes::PoolCopiesOf("brickEffect");
    // a and b must both come from the initial fill, otherwise the pool would already have grown
    // before the no-growth check.
    ASSERT_GE(copies, 2);
    engine::GameObject* a = pool->UseAPooledObject("brickEffect", engine::Vec3(1, 2, 0), 0);
    engine::GameObject* b = pool->UseAPooledObject("brickEffect", engine::Vec3(3, 4, 0), 45);
    ASSERT_NE(a, b);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(b->GetTransform().WorldPosition(), engine::Vec3(3, 4, 0));
    EXPECT_FLOAT_EQ(b->GetTransform().WorldRotation(), 45.0f);
    std::vector<engine::GameObject*> taken = {a, b};
    for (int k = 2; k < copies; ++k)
        taken.push_back(pool->UseAPooledObject("brickEffect", engine::Vec3(), 0));
    EXPECT_EQ(pool->ReturnObjectCounterByName("brickEffect"), copies) << "no growth yet";
    engine::GameObject* c = pool->UseAPooledObject("brickEffect", engine::Vec3(5, 6, 0), 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(std::find(taken.begin(), taken.end(), c), taken.end()) << "a new copy";
    EXPECT_EQ(c->GetName(), "brickEffect");
    EXPECT_EQ(c->GetTransform().WorldPosition(), engine::Vec3(5, 6, 0));
    EXPECT_EQ(pool->ReturnObjectCounterByName("brickEffect"), copies + 1);
    EXPECT_EQ(pool->poolCounter, 0);

    // c goes back before a, so reuse by time of return would give c first. The pool gives a, which
    // stands earlier in the list, and c only once a is taken again.
    pool->InactivateAnObjectInPool(c);
    pool->InactivateAnObjectInPool(a);
    EXPECT_EQ(pool->UseAPooledObject("brickEffect", engine::Vec3(), 0), a) << "first in the list";
    EXPECT_EQ(pool->UseAPooledObject("brickEffect", engine::Vec3(), 0), c);
    EXPECT_EQ(pool->ReturnObjectCounterByName("brickEffect"), copies + 1);
}

TEST_F(PoolTest, AnUnknownNameIsLoggedAndGivesNothing) {
    const size_t before = pool->poolingObjectsList.size();
    EXPECT_EQ(pool->UseAPooledObject("DragonEffect", engine::Vec3(), 0), nullptr);
    EXPECT_TRUE(Logged("ObjectPoolingManager Error : objName = DragonEffect"));
    EXPECT_EQ(pool->poolingObjectsList.size(), before);
}

// The stranger carries a pooled name on purpose: belonging to the pool is not decided by name, so
// the object keeps its parent, position and active state. Returning null must be harmless too.
TEST_F(PoolTest, ReturningAForeignObjectChangesNothing) {
    engine::GameObject& parent = scene->CreateObject("Elsewhere");
    engine::GameObject& stranger = scene->CreateObject("brickEffect", &parent.GetTransform());
    stranger.GetTransform().SetWorldPosition(engine::Vec3(2, 3, 0));
    pool->InactivateAnObjectInPool(&stranger);
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(stranger.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(stranger.GetTransform().WorldPosition(), engine::Vec3(2, 3, 0));
    pool->InactivateAnObjectInPool(nullptr);
}

TEST_F(PoolTest, AReturnedBrickHasItsBarOffAndKeepsItsLook) {
    BrickManager* brick = Put(32, 64);
    // Scale and alpha get values unlike the defaults, so a reset on return would show. As neither
    // is reset, code that takes a brick from the pool has to set both itself.
    brick->GetTransform().SetLocalScale(engine::Vec3(1.25f, 1.25f, 1));
    brick->brickSpriteImage->SetAlpha(0.5f);
    ASSERT_TRUE(brick->GetGameOverCheckerCollider());
    pool->InactivateAnObjectInPool(&brick->GetGameObject());
    EXPECT_FALSE(brick->GetGameOverCheckerCollider());
    EXPECT_FALSE(brick->GetGameObject().ActiveSelf());
    EXPECT_EQ(brick->GetTransform().Parent(), &pool->GetTransform());
    EXPECT_EQ(brick->GetTransform().WorldPosition().XY(), engine::Vec2(-1000, -1000));
    EXPECT_FLOAT_EQ(brick->GetTransform().LocalScale().x, 1.25f);
    EXPECT_FLOAT_EQ(brick->brickSpriteImage->GetAlpha(), 0.5f);
}

// Builds its own short effect so that the times are known: 0.2 s duration and 0.1 s particle life
// end by 0.3 s at the latest. It must still be active at 0.1 s and be back in the pool at 0.5 s.
TEST_F(PoolTest, AHitEffectReturnsWhenItsParticlesStop) {
    engine::Prefabs::Register(
        "TestHit", [](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& o = s.CreateObject("TestHit", parent);
            auto& p = o.AddComponent<engine::ParticleSystem>();
            p.Main().duration = 0.2f;
            p.Main().loop = false;
            p.Main().startLifetime = 0.1f;
            p.Emission().burstCount = 3;
            o.AddComponent<DisappearEffect>();
            return o;
        });
    pool->poolingTargetObejcts.push_back("TestHit");
    engine::GameObject* copy = pool->UseAPooledObject("TestHit", engine::Vec3(), 0);
    EXPECT_EQ(copy, nullptr) << "no copy yet: the template list is read when the pool fills";
    // The size entry has to be added before InitObjectPool, which creates the copies; registering
    // the name alone gave the null above.
    pool->poolMaxSize.push_back(1);
    pool->InitObjectPool();
    copy = pool->UseAPooledObject("TestHit", engine::Vec3(1, 1, 0), 0);
    ASSERT_NE(copy, nullptr);
    Run(0.1f);
    EXPECT_TRUE(copy->ActiveSelf());
    Run(0.4f);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().WorldPosition().XY(), engine::Vec2(-1000, -1000));
    // The prefab registry outlives the test's scene, so the entry is removed to keep it out of
    // later tests.
    engine::Prefabs::Unregister("TestHit");
}

// The object lives for its duration plus the longest start lifetime: 0.5 + 0.3 = 0.8 s, bracketed
// by checks at 0.78 s and 0.83 s. Using the shortest lifetime, 0.2, would destroy it at 0.7 s and
// fail the first check.
TEST_F(PoolTest, AOneOffParticleObjectDestroysItselfAfterItsLifetime) {
    engine::GameObject& o = scene->CreateObject("Sparkle");
    auto& p = o.AddComponent<engine::ParticleSystem>();
    p.Main().duration = 0.5f;
    p.Main().startLifetime = {0.2f, 0.3f};
    o.AddComponent<ParticleSystemAutoDestroy>();
    // The Ref turns false once the object is destroyed, whereas the plain reference o would
    // dangle, so only the Ref may be used after the runs.
    engine::Ref<engine::GameObject> ref(o);
    Run(0.78f);
    EXPECT_TRUE(ref);
    Run(0.05f);
    EXPECT_FALSE(ref);

    engine::GameObject& plain = scene->CreateObject("Plain");
    plain.AddComponent<ParticleSystemAutoDestroy>();
    engine::Ref<engine::GameObject> plainRef(plain);
    Run(2.0f);
    EXPECT_TRUE(plainRef) << "without particles nothing happens";
}

class CameraShakeTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        engine::GameObject& o = scene->CreateObject("Main Camera");
        // The rest position must be set before CameraShake is added, because the component records
        // where the camera stands as originalCamPos and returns there after a shake.
        o.GetTransform().SetLocalPosition(kRest);
        o.AddComponent<engine::Camera>();
        shake = &o.AddComponent<CameraShake>();
    }
    engine::Vec3 Position() const { return shake->GetTransform().LocalPosition(); }

    static constexpr engine::Vec3 kRest{0.0f, 0.0f, -10.0f};
    static constexpr float kStep = 0.005f;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, FullStrengthForThreeQuartersThenFadingAndBackExactlyToRest) {
    EXPECT_EQ(shake->originalCamPos, kRest);
    EXPECT_TRUE(shake->cameraToShake);
    shake->Begin(0.1f, 0.15f);  // 0.12 after the dampener
    float largest = 0.0f;
    // Runs 19 frames, up to t = 0.095, stopping short of the end at 0.1 s, where the camera has to
    // be exactly at rest instead of merely within the limit.
    for (int frame = 1; frame * kStep < 0.1f - 1e-6f; ++frame) {
        Frames(1, kStep);
        const float t = frame * kStep;
        const engine::Vec3 p = Position();
        const float offset = std::max(std::abs(p.x), std::abs(p.y));
        // The routine's clock may trail ours by one step.
        const float damper = std::clamp((t - kStep) / 0.1f * 4.0f - 3.0f, 0.0f, 1.0f);
        // The limit at t = 0.08 is still the full 0.12, as 0.075 / 0.1 x 4 - 3 = 0. At t = 0.095
        // the damper is 0.6, which leaves 0.4 x 0.12 = 0.048.
        EXPECT_LE(offset, (1.0f - damper) * 0.12f + 1e-6f) << "at " << t;
        EXPECT_FLOAT_EQ(p.z, kRest.z);
        if (t <= 0.075f) largest = std::max(largest, offset);
    }
    EXPECT_GT(largest, 0.06f) << "it really shakes";
    Frames(2, kStep);
    EXPECT_EQ(Position(), kRest);
}

// The second shake starts while the camera is displaced, so it must not take that spot as its
// rest. At 0.11 s the first has ended and the second, running from 0.05 to 0.15 s, may move the
// camera by at most 0.025 x 0.8 = 0.02.
TEST_F(CameraShakeTest, OverlappingShakesEndAtRest) {
    shake->Begin(0.1f, 0.15f);
    Run(0.05f, kStep);
    shake->Begin(0.1f, 0.025f);
    Run(0.06f, kStep);
    const engine::Vec3 p = Position();
    EXPECT_LE(std::max(std::abs(p.x), std::abs(p.y)), 0.02f + 1e-6f)
        << "only the small shake is left";
    Run(0.1f, kStep);
    EXPECT_EQ(Position(), kRest);
}

TEST_F(CameraShakeTest, AShakeCutShortStillLeavesTheCameraAtRest) {
    shake->Begin(1.0f, 0.5f);
    Run(0.1f, kStep);
    EXPECT_NE(Position(), kRest);
    // Disabling has to restore the position at once, since no frame runs before the next check.
    shake->SetEnabled(false);
    EXPECT_EQ(Position(), kRest);
}
