// Particles, trails and the skeleton stand-in, stepped on the engine's simulated time.

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"

namespace rendertest {
namespace {

using engine::ParticleStopAction;
using engine::ParticleSystem;

// Hears the stop of the particle system on its object, and when it came.
class StopListener : public engine::Behaviour, public engine::ParticleSystemStoppedListener {
  public:
    // Counts the calls instead of setting a flag, so that a repeated stop is noticed, and keeps
    // the scaled time of the latest one.
    void OnParticleSystemStopped() override {
        ++calls;
        at = engine::Time::TimeSinceStart();
    }
    int calls = 0;
    // Negative until the first stop, since 0 is a time the clock can really have.
    double at = -1.0;
};

// Moves its object at a constant velocity (world units per second of scaled time).
class Mover : public engine::Behaviour {
  public:
    // Uses the scaled step, so the object stands still when the time scale is 0.
    void Update() override {
        auto& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + engine::Vec3(velocity * engine::Time::DeltaTime()));
    }
    engine::Vec2 velocity;
};

// Provides effects that emit nothing until told to, and steps the engine by a fixed amount so that
// ages and positions can be predicted.
class EffectsTest : public RenderFixture {
  protected:
    static constexpr float kStep = 0.125f;  // exact in binary, so ages add up exactly

    // Makes a non-looping system whose particles come from a single burst, with rate emission
    // switched off. It does not play by itself, so a test can still change the settings before
    // calling Play.
    ParticleSystem& MakeBurst(float duration, engine::MinMaxValue lifetime, int burst) {
        auto& object = scene->CreateObject("Effect");
        auto& particles = object.AddComponent<ParticleSystem>();
        particles.Main().playOnAwake = false;
        particles.Main().loop = false;
        particles.Main().duration = duration;
        particles.Main().startLifetime = lifetime;
        particles.Main().stopAction = ParticleStopAction::Callback;
        particles.Emission().rateOverTime = 0.0f;
        particles.Emission().burstCount = burst;
        // Replaced on each call: after two calls the listener belongs to the second effect.
        listener = &object.AddComponent<StopListener>();
        return particles;
    }

    // Not owned; it lives on the object that the latest MakeBurst created and must not be used
    // once that object is destroyed.
    StopListener* listener = nullptr;
};

TEST_F(EffectsTest, BurstEmitsItsCountAtOnceAndTheCapHolds) {
    ParticleSystem& particles = MakeBurst(1.0f, {0.5f}, 12);
    EXPECT_FALSE(particles.IsPlaying());
    particles.Play();
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_EQ(particles.ParticleCount(), 12);
    particles.Play();  // already playing: no second burst
    EXPECT_EQ(particles.ParticleCount(), 12);

    ParticleSystem& capped = MakeBurst(1.0f, {0.5f}, 50);
    // Set before Play, because the burst is emitted inside Play itself: 50 are asked for and 20
    // fit.
    capped.Main().maxParticles = 20;
    capped.Play();
    EXPECT_EQ(capped.ParticleCount(), 20);
}

TEST_F(EffectsTest, StopCallbackComesWhenTheCycleIsOverAndTheLastParticleDied) {
    const struct {
        float duration;
        engine::MinMaxValue lifetime;
        double earliest, latest;  // seconds after Play
    } cases[] = {
        {1.0f, {0.5f}, 1.0, 1.0},         // the cycle outlasts the particles
        {1.0f, {2.0f}, 2.0, 2.0},         // the particles outlast the cycle
        {0.5f, {0.25f, 1.5f}, 0.5, 1.5},  // a range: the longest possible life bounds it
    };
    // A fixed seed makes the random lifetimes of the last case the same in each run.
    engine::Random::Seed(7);
    for (const auto& c : cases) {
        ParticleSystem& particles = MakeBurst(c.duration, c.lifetime, 30);
        // The game reads these to know how long an effect lasts.
        EXPECT_EQ(particles.Main().duration, c.duration);
        EXPECT_EQ(particles.Main().startLifetime.constantMax, c.lifetime.constantMax);
        particles.Play();
        const double start = engine::Time::TimeSinceStart();
        int aliveBefore = 0;
        // The time limit ends the loop one second after the latest allowed stop, so a callback
        // that fails to come gives a failed check instead of an endless loop.
        while (listener->calls == 0 && engine::Time::TimeSinceStart() - start < c.latest + 1.0) {
            // Read before the step, so after the loop it holds the count from just before the
            // frame that brought the callback.
            aliveBefore = particles.ParticleCount();
            core->Step(kStep);
        }
        ASSERT_EQ(listener->calls, 1) << c.duration;
        EXPECT_GE(listener->at - start, c.earliest - 1e-9);
        EXPECT_LE(listener->at - start, c.latest + 1e-9);
        // It came in the very frame the last particle went (or the cycle ended without any).
        EXPECT_EQ(particles.ParticleCount(), 0);
        // Only where a particle can outlive the cycle must some be alive until the end. In the
        // first case they die at 0.5 and the cycle ends at 1.0 with none left.
        if (c.lifetime.constantMax > c.duration) {
            EXPECT_GT(aliveBefore, 0);
        }
        EXPECT_FALSE(particles.IsPlaying());
        EXPECT_FALSE(particles.IsAlive());
        // Runs well past the end to show that a finished system does not report its stop again.
        core->Advance(2.0f, kStep);
        EXPECT_EQ(listener->calls, 1);  // once only
        particles.GetGameObject().Destroy();
        // Destruction takes effect during a frame, so one more step removes the old effect before
        // the next case begins.
        core->Step(kStep);
    }
}

TEST_F(EffectsTest, StoppedEarlyTheParticlesFinishThenTheCallbackComes) {
    ParticleSystem& particles = MakeBurst(5.0f, {1.0f}, 8);
    // A looping system would not finish by itself, so the end seen here comes from Stop alone.
    particles.Main().loop = true;
    particles.Play();
    core->Advance(0.5f, kStep);
    particles.Stop();
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_TRUE(particles.IsAlive());
    EXPECT_EQ(particles.ParticleCount(), 8);
    // Age is now 0.5 + 0.375 = 0.875 of a 1.0 life, so the particles are still there and the
    // callback has to wait.
    core->Advance(0.375f, kStep);
    EXPECT_EQ(listener->calls, 0);
    core->Step(kStep);  // age 1.0: all gone
    EXPECT_EQ(listener->calls, 1);
    // Stop with clear: at once.
    particles.Play();
    // Clearing leaves no particles to wait for, so the callback comes inside the call, without a
    // frame in between.
    particles.Stop(true);
    EXPECT_EQ(listener->calls, 2);
    EXPECT_EQ(particles.ParticleCount(), 0);
}

TEST_F(EffectsTest, SimulationRunsOnScaledTimeAndRateEmitsOverTheCycle) {
    ParticleSystem& particles = MakeBurst(1.0f, {10.0f}, 0);
    particles.Emission().rateOverTime = 10.0f;
    particles.Play();
    // Frames still run at scale 0, but their scaled step is zero, so neither the cycle nor the
    // emission moves on.
    engine::Time::SetTimeScale(0.0f);
    core->Advance(1.0f, kStep);
    EXPECT_EQ(particles.ParticleCount(), 0);
    EXPECT_EQ(particles.CycleTime(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    // Lifetimes of 10 seconds outlast these 3, so the count shows everything that was emitted: 10
    // a second * 1 second.
    core->Advance(3.0f, kStep);
    // Ten a second for the one-second cycle, none after.
    EXPECT_EQ(particles.ParticleCount(), 10);
    EXPECT_TRUE(particles.IsPlaying());  // still playing while particles live
}

TEST_F(EffectsTest, PlayOnAwakeStartsOnTheFirstFrameWithTheSettingsMadeBeforeIt) {
    auto& object = scene->CreateObject("Sparkle");
    // playOnAwake is left at its default here. Adding the component does not emit yet; the burst
    // waits for the first step, which is why the values set below still count.
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.Main().loop = false;
    particles.Emission().rateOverTime = 0.0f;
    particles.Emission().burstCount = 5;
    EXPECT_EQ(particles.ParticleCount(), 0);
    core->Step(kStep);
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_EQ(particles.ParticleCount(), 5);
    // Deactivated with its object: gone without a trace.
    object.SetActive(false);
    EXPECT_EQ(particles.ParticleCount(), 0);
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(EffectsTest, StopActionsDisableOrDestroyTheObject) {
    ParticleSystem& disabling = MakeBurst(0.25f, {0.25f}, 1);
    disabling.Main().stopAction = ParticleStopAction::Disable;
    ParticleSystem& destroying = MakeBurst(0.25f, {0.25f}, 1);
    destroying.Main().stopAction = ParticleStopAction::Destroy;
    // The Ref turns false once the object is destroyed, so it can be tested afterwards, when the
    // plain reference may no longer be used.
    engine::Ref<engine::GameObject> destroyed(destroying.GetGameObject());
    disabling.Play();
    destroying.Play();
    // Both effects are over after 0.25 seconds; the remaining steps leave frames in which the stop
    // actions can take effect.
    core->Advance(0.5f, kStep);
    EXPECT_FALSE(disabling.GetGameObject().ActiveSelf());
    EXPECT_FALSE(destroyed);
}

TEST_F(EffectsTest, ParticlesDrawWhereTheyFly) {
    auto& cameraObject = scene->CreateObject("Main Camera");
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor({0, 0, 0, 1});
    ParticleSystem& particles = MakeBurst(1.0f, {5.0f}, 40);
    particles.Main().startSpeed = {2.0f};
    particles.Main().startSize = {0.3f};
    particles.Main().startColor = {1, 0, 0, 1};
    particles.Shape().angle = 0.0f;  // straight up
    particles.Play();
    // The 5-second lifetime keeps the particles alive for the picture, taken after one second of
    // flight.
    core->Advance(1.0f, kStep);
    engine::RenderPipeline::Render(*device);
    const engine::Image frame = device->ReadPixels();
    // Two units up after a second at two units a second.
    EXPECT_GT(At(frame, 0.0f, 2.0f).r, 150);
    EXPECT_EQ(At(frame, 0.0f, 0.0f).r, 0);
    // With an angle of 0 nothing spreads sideways, so one unit to the side stays black.
    EXPECT_EQ(At(frame, 1.0f, 2.0f).r, 0);
}

TEST_F(EffectsTest, TrailLengthFollowsTheRecentPathAndRunsOutWhenEmittingStops) {
    auto& object = scene->CreateObject("Comet");
    object.AddComponent<Mover>().velocity = {2.0f, 0.0f};
    auto& trail = object.AddComponent<engine::TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetMinVertexDistance(0.01f);
    core->Advance(0.25f, kStep);
    // Younger than the trail's time: as long as the path so far.
    EXPECT_NEAR(trail.Length(), 0.5f, 0.26f);
    core->Advance(1.75f, kStep);
    // Then it stays as long as the last half second of flight: 1 unit at 2 units a second.
    EXPECT_NEAR(trail.Length(), 1.0f, 2.0f * kStep + 1e-4f);
    // From here on old points expire as fast as new ones are added, so the count stays level. Each
    // step moves 0.25 units, far above the minimum vertex distance of 0.01.
    const std::size_t points = trail.Points().size();
    core->Advance(1.0f, kStep);
    EXPECT_EQ(trail.Points().size(), points);  // steady, not growing
    trail.SetEmitting(false);
    // The object keeps flying but adds no points, and the old ones live for 0.5 seconds. 0.625 is
    // one step more than that.
    core->Advance(0.625f, kStep);
    EXPECT_TRUE(trail.Points().empty());
    trail.SetEmitting(true);
    core->Step(kStep);
    // Empties the trail at once, without waiting for its points to age.
    trail.Clear();
    EXPECT_EQ(trail.Length(), 0.0f);
}

TEST_F(EffectsTest, TrailDrawsAFadingStripBehindTheObject) {
    auto& cameraObject = scene->CreateObject("Main Camera");
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor({0, 0, 0, 1});
    auto& object = scene->CreateObject("Comet");
    object.GetTransform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    object.AddComponent<Mover>().velocity = {2.0f, 0.0f};
    auto& trail = object.AddComponent<engine::TrailRenderer>();
    // As long as the flight itself, so the trail reaches back to the starting point.
    trail.SetTime(1.0f);
    trail.SetWidths(0.4f, 0.4f);
    // The first colour belongs to the head and the last to the tail: same white, with alpha
    // falling from 1 to 0.
    trail.SetColorGradient({{1, 1, 1, 1}, {1, 1, 1, 0}});
    core->Advance(1.0f, kStep);  // from x = -1 to x = 1
    engine::RenderPipeline::Render(*device);
    const engine::Image frame = device->ReadPixels();
    // At 2 units a second, x = 0.8 was passed 0.1 s ago and x = -0.6 was passed 0.8 s ago. A
    // linear fade leaves about 0.9 and 0.2 of the white there, roughly 230 and 51, which the
    // limits below allow for.
    const int nearHead = At(frame, 0.8f, 0.0f).r;
    const int nearTail = At(frame, -0.6f, 0.0f).r;
    EXPECT_GT(nearHead, 200);
    EXPECT_GT(nearTail, 20);
    EXPECT_LT(nearTail, nearHead - 100);    // fades towards the tail
    EXPECT_EQ(At(frame, 0.0f, 0.5f).r, 0);  // 0.2 either side of the path only
}

class SkeletonTest : public EffectsTest {
  protected:
    // The skin added first is the one in use. "red" has a second sprite for the back view, while
    // "feet" has just one.
    engine::SkeletonAnimation& MakeCharacter() {
        auto& object = scene->CreateObject("Villager");
        auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
        skeleton.AddSkin("red", "solid_red", "white");
        skeleton.AddSkin("feet", "feet_pivot");
        return skeleton;
    }
};

TEST_F(SkeletonTest, SkinsAndAnimationsAreSwitchedByName) {
    auto& skeleton = MakeCharacter();
    EXPECT_EQ(skeleton.Skin(), "red");
    skeleton.SetSkin("feet");
    EXPECT_EQ(skeleton.Skin(), "feet");
    // An unknown skin name is ignored and the current skin stays.
    skeleton.SetSkin("nobody");
    EXPECT_EQ(skeleton.Skin(), "feet");
    EXPECT_TRUE(skeleton.SetAnimation(0, "walk", true));
    EXPECT_EQ(skeleton.AnimationName(0), "walk");
    // An unknown animation is reported by the return value and leaves the running one in place.
    EXPECT_FALSE(skeleton.SetAnimation(0, "moonwalk", true));
    EXPECT_EQ(skeleton.AnimationName(0), "walk");
    EXPECT_EQ(skeleton.AnimationName(3), "");
}

TEST_F(SkeletonTest, WalkBobsAndSwaysIdleOnlyBreathesAndTimeScaleFreezes) {
    auto& skeleton = MakeCharacter();
    skeleton.SetAnimation(0, "walk", true);
    // Starting from 0 means that the limits below pass only if the pose really leans both ways and
    // rises during the 0.8 seconds sampled.
    float minTilt = 0, maxTilt = 0, maxRise = 0;
    for (int i = 0; i < 16; ++i) {
        core->Step(0.05f);
        minTilt = std::min(minTilt, skeleton.PoseTilt());
        maxTilt = std::max(maxTilt, skeleton.PoseTilt());
        maxRise = std::max(maxRise, skeleton.PoseOffset().y);
    }
    EXPECT_LT(minTilt, -2.0f);  // leans to one foot, then the other
    EXPECT_GT(maxTilt, 2.0f);
    EXPECT_GT(maxRise, 0.03f);
    skeleton.SetAnimation(0, "idle", true);
    core->Advance(1.0f, 0.05f);
    // Exactly zero, so nothing of the walk's sway is left over after the switch.
    EXPECT_EQ(skeleton.PoseTilt(), 0.0f);
    // This is the skeleton's own time scale: the engine clock runs on while the track stands
    // still.
    skeleton.SetTimeScale(0.0f);
    const float frozen = skeleton.TrackTime(0);
    core->Advance(1.0f, 0.05f);
    EXPECT_EQ(skeleton.TrackTime(0), frozen);
}

TEST_F(SkeletonTest, NonLoopingAnimationCompletesThenTheQueuedOnePlays) {
    auto& skeleton = MakeCharacter();
    std::vector<std::string> completed;
    skeleton.SetCompleteListener([&](int, const std::string& name) { completed.push_back(name); });
    skeleton.AddAnimation("wave", {0.5f, engine::SkeletonMotion::Still, 1.0f});
    skeleton.SetAnimation(0, "wave", false);
    // The delay counts from the end of "wave", so idle starts at 0.5 + 0.25 = 0.75 seconds.
    skeleton.QueueAnimation(0, "idle", true, 0.25f);
    core->Advance(0.375f, kStep);
    EXPECT_TRUE(completed.empty());
    core->Advance(0.125f, kStep);
    EXPECT_EQ(completed, (std::vector<std::string>{"wave"}));
    // During the delay the finished animation remains the current one on its track.
    EXPECT_EQ(skeleton.AnimationName(0), "wave");
    core->Advance(0.25f, kStep);
    EXPECT_EQ(skeleton.AnimationName(0), "idle");
    core->Advance(4.0f, kStep);  // idle loops every 2 s: two more completions
    EXPECT_EQ(completed.size(), 3u);
}

TEST_F(SkeletonTest, BackViewAndMirroringShowOnScreen) {
    auto& cameraObject = scene->CreateObject("Main Camera");
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor({0, 0, 0, 1});
    auto& skeleton = MakeCharacter();
    skeleton.SetAnimation(0, "walk_back", true);
    // No step is taken between the switch and the render, so a new animation must choose its
    // sprite at once: white from behind, red from the front.
    engine::RenderPipeline::Render(*device);
    EXPECT_TRUE(Near(At(device->ReadPixels(), 0.0f, 0.0f), {255, 255, 255, 255}));
    skeleton.SetAnimation(0, "walk", true);
    engine::RenderPipeline::Render(*device);
    EXPECT_TRUE(Near(At(device->ReadPixels(), 0.0f, 0.0f), {255, 0, 0, 255}));

    // Mirrored by a negative x scale: the feet-pivot sprite at x = 2 still stands on its feet.
    skeleton.SetSkin("feet");
    skeleton.SetAnimation(0, "idle", true);
    skeleton.GetGameObject().GetTransform().SetLocalPosition({2.0f, -1.0f, 0.0f});
    skeleton.GetGameObject().GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    engine::RenderPipeline::Render(*device);
    const engine::Image frame = device->ReadPixels();
    // The pivot is at the feet, so the sprite stands on y = -1 and covers the point half a unit
    // above. The point 0.2 below its feet stays black.
    EXPECT_TRUE(Near(At(frame, 2.0f, -0.5f), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 2.0f, -1.2f), {0, 0, 0, 255}));
}

}  // namespace
}  // namespace rendertest
