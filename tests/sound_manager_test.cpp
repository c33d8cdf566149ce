// The music and click player that survives scene loads, the click of every ButtonSound button
// and the global mute.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "audio/ButtonSound.h"
#include "audio/SetOffAllAudio.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"

namespace {

using Kind = rt::AudioEvent::Kind;

// A menu whose play button leaves the scene in the same press.
class SoundTestMenu : public rt::Component {
public:
    // The load is asked for from inside the button's own press, so the click sound has to be
    // started in that same press. The tests run one more frame before they expect the new scene.
    void Play() { world().loadScene("sound_level"); }
    static void describe(rt::ClassBuilder<SoundTestMenu>& c) { c.method("Play", &SoundTestMenu::Play); }
};
RT_REGISTER_COMPONENT(SoundTestMenu)

class Sound : public TestWorld {
protected:
    // Opens the menu scene and runs one frame so that the manager has published itself in Instance
    // and its source can be read. The events logged up to then are dropped, because the tests
    // compare exact event counts.
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_TRUE(world->loadSceneNow("sound_menu"));
        frames(1);
        manager = SoundManager::Instance.get();
        ASSERT_NE(manager, nullptr);
        music = manager->audio_source.get();
        ASSERT_NE(music, nullptr);
        world->audio().clearEvents();
    }
    // Returns copies in the order they were logged, so a result stays usable after the log is
    // cleared.
    std::vector<rt::AudioEvent> eventsOf(Kind kind) const {
        std::vector<rt::AudioEvent> out;
        for (const auto& e : world->audio().events()) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }
    // Dereferences without a check: the name must be in the current scene and carry a Button.
    rt::Button& button(const std::string& name) { return *world->find(name)->getComponent<rt::Button>(); }

    // Plain pointers taken once in SetUp. They stay usable after the scene loads below only
    // because the manager and its source are kept across loads.
    SoundManager* manager = nullptr;
    rt::AudioSource* music = nullptr;
};

TEST_F(Sound, TheManagerSurvivesSceneLoadsAndStaysTheOnlyOne) {
    // The music starts before the first load, so isPlaying afterwards shows that neither load
    // interrupted it.
    manager->StartGamePlaySound();
    ASSERT_TRUE(world->loadSceneNow("sound_level"));
    frames(1);
    EXPECT_EQ(SoundManager::Instance.get(), manager);
    EXPECT_TRUE(music->isPlaying());

    // Back in the scene that holds a manager: the newcomer leaves, the music plays on.
    ASSERT_TRUE(world->loadSceneNow("sound_menu"));
    frames(2);
    // Inactive managers are counted too, so a newcomer that was merely switched off would fail the
    // size check.
    const auto managers = world->findObjectsOfType<SoundManager>(true);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers.front(), manager);
    EXPECT_EQ(SoundManager::Instance.get(), manager);
    EXPECT_TRUE(music->isPlaying());
    // Covers everything since SetUp, both loads included, so it has to come before the deliberate
    // stop below.
    EXPECT_TRUE(eventsOf(Kind::Stop).empty());
    manager->StopGamePlaySound();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(Sound, EachTrackReplacesTheMusicAndStopSilencesIt) {
    // Each case pairs a start method with the one clip it must play; all of them share the
    // manager's single music source.
    struct Case {
        void (SoundManager::*start)();
        const char* clip;
    } cases[] = {{&SoundManager::StartGamePlaySound, "sounds/audio_beep"},
                 {&SoundManager::StartSecondGamePlaySound, "resources/SoundFolder/audio_click"},
                 {&SoundManager::StartclappingSound, "resources/SoundFolder/Click"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        // Without this the Play events of earlier cases would add up and the count of one would
        // fail from the second case on.
        world->audio().clearEvents();
        // std::invoke rather than (field->*method)(): g++ 12 with -fsanitize=vptr miscompiles that
        // form on a field of the fixture and calls through an unset `this` (docs/testing.md).
        std::invoke(c.start, manager);
        const auto plays = eventsOf(Kind::Play);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].object, "Sound Manager");
        EXPECT_EQ(plays[0].clip, c.clip);
        EXPECT_TRUE(music->isPlaying());
        manager->StopGamePlaySound();
        EXPECT_FALSE(music->isPlaying());
    }
}

TEST_F(Sound, StartingTrackOneWhileItPlaysRestartsItFromTheBeginning) {
    manager->StartGamePlaySound();  // a 0.5 s clip
    // 18 frames are 0.3 s, so the second start falls inside the clip. At 0.6 s an ignored restart
    // would already have ended at 0.5 s, while the restarted clip is only 0.3 s in. 14 more frames
    // bring it to about 0.53 s, just past its end.
    frames(18);
    manager->StartGamePlaySound();
    frames(18);  // 0.6 s after the first start
    EXPECT_TRUE(music->isPlaying());
    frames(14);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(eventsOf(Kind::Play).size(), 2u);
}

TEST_F(Sound, TwoQuickClicksOverlapEachOtherAndTheMusic) {
    manager->StartGamePlaySound();
    // Drops the music's own Play event, so the total of two further down counts the clicks alone.
    world->audio().clearEvents();
    manager->ButtonSound();
    frames(1);
    manager->ButtonSound();
    const auto clicks = eventsOf(Kind::OneShot);
    ASSERT_EQ(clicks.size(), 2u);
    for (const auto& click : clicks) {
        EXPECT_EQ(click.object, "Sound Manager");
        EXPECT_EQ(click.clip, "resources/SoundFolder/Click");
    }
    EXPECT_EQ(world->audio().events().size(), 2u) << "nothing was stopped or restarted";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip->path(), "sounds/audio_beep");
}

TEST_F(Sound, AButtonSoundButtonClicksThroughTheTaggedSourceEvenWhenItsHandlerLeavesTheScene) {
    auto* clickSource = world->find("Click Source")->getComponent<rt::AudioSource>();
    ASSERT_TRUE(clickSource->clip);
    EXPECT_EQ(clickSource->clip->path(), "resources/SoundFolder/Click");
    EXPECT_FALSE(clickSource->playOnAwake);

    ASSERT_TRUE(button("Play").click());
    // Read before the next frame: the one-shot must be logged during the press itself, while the
    // menu scene and its click source are still there.
    const auto clicks = eventsOf(Kind::OneShot);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].object, "Click Source");
    EXPECT_EQ(clicks[0].clip, "resources/SoundFolder/Click");
    frames(1);
    EXPECT_EQ(world->sceneName(), "sound_level");

    // A scene without a tagged click source: the press does nothing more than its handlers.
    frames(1);
    world->audio().clearEvents();
    ASSERT_TRUE(button("Pause").click());
    // Checks events of every kind, not just one-shots, and the log as well: a missing click source
    // is passed over silently.
    EXPECT_TRUE(world->audio().events().empty());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(Sound, TheMuteSilencesAndRestoresTheListenerWithinOneFrame) {
    // The flag is static and outlives the load, as does the stopped clock set below. One frame of
    // the new scene must clear the flag, restore the time scale to 1 and leave the listener at
    // full volume.
    SetOffAllAudio::AudioBool = true;  // as a fail panel leaves it
    world->time().timeScale = 0.0f;
    ASSERT_TRUE(world->loadSceneNow("sound_level"));
    frames(1);
    EXPECT_FALSE(SetOffAllAudio::AudioBool);
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_EQ(world->audio().listenerVolume, 1.0f);

    SetOffAllAudio::AudioBool = true;  // pause
    frames(1);
    EXPECT_EQ(world->audio().listenerVolume, 0.0f);
    // The volume is written again while the mute is on, not only when the flag changes, so 0.8 is
    // back to 0 a frame later.
    world->audio().listenerVolume = 0.8f;  // any other change is overridden
    frames(1);
    EXPECT_EQ(world->audio().listenerVolume, 0.0f);
    SetOffAllAudio::AudioBool = false;  // resume
    frames(1);
    EXPECT_EQ(world->audio().listenerVolume, 1.0f);
}

}  // namespace
