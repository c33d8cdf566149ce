// Audio sources over the recording null backend: what plays, when, how loud and for how long.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace {

using Kind = rt::AudioEvent::Kind;

// Every test starts from the audio_sources scene, with the events of its loading already recorded.
// A test that counts only its own sounds has to clear them first.
class AudioTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_TRUE(world->loadSceneNow("audio_sources"));
    }
    // The first object with the name wins, and it must carry an AudioSource because the component
    // is dereferenced unchecked. A missing name throws, which fails the test with that name in the
    // message.
    rt::AudioSource& source(const std::string& name) {
        for (const auto& o : world->objects()) {
            if (o->name() == name) return *o->getComponent<rt::AudioSource>();
        }
        throw std::runtime_error("no " + name);
    }
};

TEST_F(AudioTest, PlayOnWakeStartsOnlyActiveSourcesThatAskForIt) {
    // This is a reference to the live list, so the event added further down shows without asking
    // again.
    const auto& events = world->audio().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Play);
    EXPECT_EQ(events[0].object, "Music");
    EXPECT_EQ(events[0].clip, "sounds/audio_beep");
    EXPECT_FLOAT_EQ(events[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(events[0].pitch, 2.0f);

    // The inactive source wakes, and plays, when it is switched on.
    for (const auto& o : world->objects()) {
        // No frame is stepped before the next check: switching the object on has to wake and play
        // it immediately.
        if (o->name() == "Later") o->setActive(true);
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].object, "Later");
}

TEST_F(AudioTest, AClipPlaysForItsLengthOverPitchInRealTimeAndALoopUntilStopped) {
    rt::AudioSource& music = source("Music");  // 0.5 s clip at pitch 2: 0.25 s
    world->time().timeScale = 0.0f;            // a paused game does not stop sound
    frames(14);                                // 0.233 s
    EXPECT_TRUE(music.isPlaying());
    // Sixteen frames make 0.267 s, just past the 0.25 s the clip lasts at double pitch.
    frames(2);
    EXPECT_FALSE(music.isPlaying());

    rt::AudioSource& loop = source("Silent");
    EXPECT_FALSE(loop.isPlaying());
    loop.play();
    // Two seconds of real time, with the time scale still 0, must not end a looping source.
    frames(120);
    EXPECT_TRUE(loop.isPlaying());
    loop.pause();
    EXPECT_FALSE(loop.isPlaying());
    loop.unPause();
    EXPECT_TRUE(loop.isPlaying());
    loop.stop();
    EXPECT_FALSE(loop.isPlaying());
}

TEST_F(AudioTest, OneShotsScaleTheSourceVolumeAndLeaveItsClipAlone) {
    rt::AudioSource& music = source("Music");
    auto click = world->assets().resource<rt::AudioClip>("SoundFolder/audio_click");
    ASSERT_TRUE(click);
    EXPECT_NEAR(click->length(), 0.1f, 1e-6f);
    // Drops the event Music recorded when it woke, so the count below covers the one-shots alone.
    world->audio().clearEvents();
    music.playOneShot(click, 0.5f);
    // A null clip is accepted and records no event, which is why one event is expected from two
    // calls.
    music.playOneShot(nullptr);
    const auto& events = world->audio().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::OneShot);
    EXPECT_EQ(events[0].clip, "resources/SoundFolder/audio_click");
    // The source's 0.5 times the one-shot's 0.5.
    EXPECT_FLOAT_EQ(events[0].volume, 0.25f);
    EXPECT_EQ(music.clip->path(), "sounds/audio_beep");
}

TEST_F(AudioTest, AMissingResourceIsLoggedAndReadsAbsent) {
    EXPECT_FALSE(world->assets().resource<rt::AudioClip>("SoundFolder/Nothing"));
    // The lookup returns null instead of throwing, and leaves one line that names the path asked
    // for.
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("SoundFolder/Nothing"), std::string::npos);
}

}  // namespace
