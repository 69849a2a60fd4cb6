/*
 * Checks when a source's sounds start, end and how loud they are, by stepping a real engine and
 * reading what the silent device recorded. Audio is attached to the engine, so one Step moves the
 * scene and the sounds together. Tests look at the source for its own state and at the device for
 * the voices behind it, which also shows one-shots.
 */
#include <memory>

#include "AudioFixture.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

using engine::AudioSource;
using engine::GameObject;

// Sources on objects of a real engine, with Audio stepped by the engine's own frame hook.
class AudioSourceTest : public AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        eng = std::make_unique<engine::Engine>();
        engine::Audio::AttachTo(*eng);
        scene = &eng->Scenes().CreateScene("Sounds");
    }
    void TearDown() override {
        // The engine goes first, so its sources are destroyed while the device is still installed.
        eng.reset();
        AudioTest::TearDown();
    }

    AudioSource& MakeSource(const char* name, engine::AudioClipPtr clip) {
        GameObject& o = scene->CreateObject(name);
        return o.AddComponent<AudioSource>(std::move(clip));
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            eng->Step(static_cast<float>(kFrame));
    }

    std::unique_ptr<engine::Engine> eng;
    engine::Scene* scene = nullptr;
};

TEST_F(AudioSourceTest, PlayOnceEndsAfterTheClipLengthOnEngineTime) {
    AudioSource& source = MakeSource("Merge", Clip("mergeBrick", 0.25));
    source.Play();
    ASSERT_TRUE(source.IsPlaying());
    // 14 frames make 0.233 s, just short of the 0.25 s clip; the 15th reaches its end.
    Step(14);
    EXPECT_TRUE(source.IsPlaying());
    Step(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, PausedGameTimeDoesNotStopSoundsFromEnding) {
    // Sound is heard in real time: a play-once clip ends on schedule with the game's time stopped.
    AudioSource& source = MakeSource("Click", Clip("normalClick", 0.25));
    engine::Time::SetTimeScale(0.0f);
    source.Play();
    Step(15);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
    AudioSource& source = MakeSource("Forest", Clip("forestLoop", 0.5));
    source.SetLoop(true);
    source.Play();
    Step(200);
    EXPECT_TRUE(source.IsPlaying());
    // 200 frames are 3.333 s: six whole loops of 0.5 s, then 0.333 s into the seventh.
    EXPECT_NEAR(source.Time(), std::fmod(200 * kFrame, 0.5), 1e-4);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(device.PlayingClips().empty());
}

TEST_F(AudioSourceTest, PlayRestartsAndOneShotsOverlap) {
    auto clip = Clip("mergeBrick", 0.5);
    AudioSource& source = MakeSource("Merge", clip);
    source.Play();
    // 10 frames are 0.167 s of 0.5 s, so the clip is still sounding and the second Play has to
    // replace its voice, not add one.
    Step(10);
    source.Play();
    EXPECT_EQ(device.PlayingClips().size(), 1u);
    EXPECT_NEAR(source.Time(), 0.0f, 1e-6f);
    source.PlayOneShot(clip);
    source.PlayOneShot(clip, 0.5f);
    // The restarted voice plus two one-shots; Stop below ends all three.
    EXPECT_EQ(device.PlayingClips().size(), 3u);
    EXPECT_FLOAT_EQ(device.Log().back().volume, 0.5f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(device.PlayingClips().empty());
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerMultiplyIntoWhatIsHeard) {
    AudioSource& source = MakeSource("Music", Clip("main", 1.0));
    source.SetLoop(true);
    source.SetVolume(0.5f);
    source.Play();
    // The voice is taken to have id 1, as the first on this test's new device; an empty log gives
    // 0 and ends the test at the assert.
    engine::VoiceId voice = device.Log().empty() ? 0 : 1;
    ASSERT_NE(voice, 0u);
    EXPECT_FLOAT_EQ(device.VolumeOf(voice), 0.5f);
    engine::Audio::SetListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(device.VolumeOf(voice), 0.25f);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(device.VolumeOf(voice), 0.0f);
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(false);
    source.SetVolume(1.0f);
    // Source volume 1.0 times the listener's 0.5, which is still in force.
    EXPECT_FLOAT_EQ(device.VolumeOf(voice), 0.5f);
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectStopsItsSounds) {
    AudioSource& a = MakeSource("A", Clip("a", 2.0));
    AudioSource& b = MakeSource("B", Clip("b", 2.0));
    a.Play();
    b.Play();
    a.GetGameObject().SetActive(false);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(device.PlayingClips(), std::vector<std::string>{"b"});
    b.GetGameObject().Destroy();
    // Destroy is checked after a frame, whereas deactivation above has to silence the source at
    // once.
    Step(1);
    EXPECT_TRUE(device.PlayingClips().empty());
}

TEST_F(AudioSourceTest, InactiveOrClipLessSourcesDoNotPlay) {
    AudioSource& silent = MakeSource("NoClip", nullptr);
    silent.Play();
    AudioSource& off = MakeSource("Off", Clip("x", 1.0));
    off.SetEnabled(false);
    off.Play();
    off.PlayOneShot(off.GetClip());
    // The log keeps sounds that were started, so an empty one rules out even a voice that began
    // and stopped again.
    EXPECT_TRUE(device.Log().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
    GameObject& o = scene->CreateObject("Ambience");
    // Switched off before the source is added, so that play-on-awake is set by the time the object
    // first becomes active with it.
    o.SetActive(false);
    AudioSource& source = o.AddComponent<AudioSource>(Clip("forestLoop", 1.0));
    source.SetPlayOnAwake(true);
    EXPECT_TRUE(device.Log().empty());
    o.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}
