/*
 * Checks voice playback and the music player's fades against a recording device that advances in
 * 1/60 s frames. Tests start sounds through the static Audio interface, step frames, then read the
 * volumes, positions and play log the device holds. Voice ids are fetched before a stop or track
 * change, because the player moves on to its new state at once while the old voice may still be
 * fading.
 */
#include "AudioFixture.h"

using engine::Audio;
using engine::MusicPlayer;

using MusicTest = AudioTest;

TEST_F(MusicTest, PlayOnceVoiceEndsAfterTheClipLengthAndLoopKeepsGoing) {
    auto shot = Clip("shot", 0.5);
    auto loop = Clip("loop", 0.5);
    engine::VoiceId once = Audio::Play(shot, 1.0f, false);
    engine::VoiceId looping = Audio::Play(loop, 1.0f, true);
    // 0.5 s is 30 frames: the voice still plays after 29 and ends on the next one.
    Frames(29);
    EXPECT_TRUE(Audio::IsPlaying(once));
    Frames(1);
    EXPECT_FALSE(Audio::IsPlaying(once));
    Frames(600);
    EXPECT_TRUE(Audio::IsPlaying(looping));
    // 630 frames have passed, exactly 21 rounds of the 30-frame clip, so the loop is back at its
    // start. The log still holds two entries, as looping does not count as a new play.
    EXPECT_NEAR(device.Position(looping), 0.0, 1e-6);
    ASSERT_EQ(device.Log().size(), 2u);
    EXPECT_EQ(device.Log()[0].clip, "shot");
    EXPECT_TRUE(device.Log()[1].loop);
}

TEST_F(MusicTest, ListenerVolumeScalesEveryVoiceAndLaterChangesReachPlayingOnes) {
    auto clip = Clip("hum", 1.0);
    engine::VoiceId a = Audio::Play(clip, 0.5f, true);
    Audio::SetListenerVolume(0.5f);
    // The device gets the voice's own volume times the listener's: 0.5 * 0.5 = 0.25, and below 0.8
    // * 0.5 = 0.4. The two factors are kept apart, so either can change later without losing the
    // other.
    EXPECT_FLOAT_EQ(device.VolumeOf(a), 0.25f);
    engine::VoiceId b = Audio::Play(clip, 0.8f, true);
    EXPECT_FLOAT_EQ(device.VolumeOf(b), 0.4f);
    Audio::SetVolume(a, 1.0f);
    EXPECT_FLOAT_EQ(device.VolumeOf(a), 0.5f);
    Audio::SetListenerVolume(2.0f);  // clamped
    // With the listener limited to 1, the voice returns to its own 0.8 rather than 1.6.
    EXPECT_FLOAT_EQ(device.VolumeOf(b), 0.8f);
}

TEST_F(MusicTest, FadeInReachesTheMusicVolumeOnUnscaledTime) {
    auto song = Clip("song", 2.0);
    MusicPlayer& music = Audio::Music();
    music.SetVolume(0.2f);
    music.Play(song, 0.5f);
    ASSERT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(device.VolumeOf(music.CurrentVoice()), 0.0f);
    Frames(15);
    // 15 of the fade's 30 frames have passed, so the volume is half of 0.2. It must start at 0
    // before the first frame, or the track would open with a click of full sound.
    EXPECT_NEAR(device.VolumeOf(music.CurrentVoice()), 0.1f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(device.VolumeOf(music.CurrentVoice()), 0.2f, 1e-5f);
    Frames(60);
    EXPECT_NEAR(device.VolumeOf(music.CurrentVoice()), 0.2f, 1e-5f);
    EXPECT_TRUE(device.Log().back().kind == engine::VoiceKind::Music);
}

TEST_F(MusicTest, FadeOutEndsSilentAndStopped) {
    auto song = Clip("song", 2.0);
    MusicPlayer& music = Audio::Music();
    music.Play(song);
    engine::VoiceId voice = music.CurrentVoice();
    music.Stop(0.5f);
    // The player forgets the track as soon as Stop is called, though its voice fades on for 30
    // frames and is stopped by the device only at the end.
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.Current(), nullptr);
    Frames(15);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NEAR(device.VolumeOf(voice), 0.5f, 1e-4f);
    Frames(15);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_TRUE(device.PlayingClips().empty());
}

TEST_F(MusicTest, CrossFadeSwapsTracksWithBothSoundingInBetween) {
    auto intro = Clip("intro", 3.0);
    auto main = Clip("main", 3.0);
    MusicPlayer& music = Audio::Music();
    music.Play(intro);
    engine::VoiceId first = music.CurrentVoice();
    music.CrossFade(main, 1.0f);
    engine::VoiceId second = music.CurrentVoice();
    // The new track counts as current from the call on, not from the end of the fade.
    EXPECT_EQ(music.Current(), main);
    Frames(30);
    // Halfway through the 60 frames both tracks are at 0.5: one falls from 1 to 0 while the other
    // rises by the same amount.
    EXPECT_NEAR(device.VolumeOf(first), 0.5f, 1e-4f);
    EXPECT_NEAR(device.VolumeOf(second), 0.5f, 1e-4f);
    Frames(30);
    EXPECT_FALSE(device.IsPlaying(first));
    EXPECT_NEAR(device.VolumeOf(second), 1.0f, 1e-5f);
    EXPECT_EQ(device.PlayingClips(), std::vector<std::string>{"main"});
}

TEST_F(MusicTest, PlayingTheCurrentTrackAgainKeepsItsPlaceAndAnotherTrackCutsIn) {
    auto song = Clip("song", 3.0);
    auto other = Clip("other", 3.0);
    MusicPlayer& music = Audio::Music();
    music.Play(song);
    engine::VoiceId voice = music.CurrentVoice();
    Frames(60);
    // Asking for the track that is already current keeps its voice, so after 60 frames it is still
    // 1.0 s in rather than back at 0.
    music.Play(song, 0.5f);
    EXPECT_EQ(music.CurrentVoice(), voice);
    EXPECT_NEAR(device.Position(voice), 1.0, 1e-6);
    music.Play(other);
    // Without a fade time the old voice stops inside the call; no frame has to pass.
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.PlayingClips(), std::vector<std::string>{"other"});
}
