// Sound by distance from the listener (the main camera's object): the roll-off curves, how a
// source's spatial blend mixes them in, and the gain the recording backend hears.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Rolloff.h"
#include "platform/render/Camera.h"

namespace {

TEST(RolloffTest, GainByDistanceForBothCurves) {
    struct Case {
        bool linear;
        float minDistance, maxDistance, distance;
        float gain;
    };
    const std::vector<Case> cases = {
        // linear between 2 and 10 m
        {true, 2, 10, 0, 1},
        {true, 2, 10, 2, 1},
        {true, 2, 10, 6, 0.5f},
        {true, 2, 10, 8, 0.25f},
        {true, 2, 10, 10, 0},
        {true, 2, 10, 30, 0},
        // inverse distance from 2 m, no quieter beyond 10 m
        {false, 2, 10, 1, 1},
        {false, 2, 10, 4, 0.5f},
        {false, 2, 10, 10, 0.2f},
        {false, 2, 10, 30, 0.2f},
        // editor values out of order: a maximum below the minimum reads as the minimum
        {true, 5, 3, 5, 1},
        {true, 5, 3, 5.01f, 0},
        {false, 5, 3, 20, 1},
        // a minimum of 0 is silent anywhere but at the listener
        {false, 0, 10, 0, 1},
        {false, 0, 10, 1, 0},
        {false, 0, 0, 1, 0},
        {true, -1, 4, 2, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(rt::rolloffGain(c.distance, c.minDistance, c.maxDistance, c.linear), c.gain, 1e-6f)
            << (c.linear ? "linear" : "inverse") << " " << c.minDistance << ".." << c.maxDistance << " at "
            << c.distance;
    }
}

class AudioRolloffTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        rt::SceneObject& camera = world->createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({10, 0, 0});
        listener = &camera.addComponent<rt::Camera>();
        rt::SceneObject& speaker = world->createObject("Speaker");
        speaker.transform().setPosition({10, 0, 6});  // 6 m from the camera
        source = &speaker.addComponent<rt::AudioSource>();
        source->clip = std::make_shared<rt::AudioClip>("sounds/test", "", 1.0f);
        source->volume = 0.8f;
        source->linearRolloff = true;
        source->minDistance = 2;
        source->maxDistance = 10;
        source->spatialBlend = 1;
    }
    float playedGain() {
        world->audio().clearEvents();
        source->play();
        return world->audio().events().at(0).gain;
    }

    rt::Camera* listener = nullptr;
    rt::AudioSource* source = nullptr;
};

TEST_F(AudioRolloffTest, TheRecordingBackendHearsTheVolumeScaledByDistanceAsTheBlendAsks) {
    struct Case {
        const char* name;
        float spatialBlend;
        bool mute;
        float gain;
    };
    const std::vector<Case> cases = {
        {"fully by distance: half way between 2 and 10 m", 1, false, 0.4f},
        {"half and half", 0.5f, false, 0.6f},
        {"not spatial: the same everywhere", 0, false, 0.8f},
        {"a blend above 1 counts as 1", 3, false, 0.4f},
        {"muted", 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source->spatialBlend = c.spatialBlend;
        source->mute = c.mute;
        EXPECT_NEAR(playedGain(), c.gain, 1e-6f);
        EXPECT_FLOAT_EQ(world->audio().events().at(0).volume, 0.8f);  // the volume itself is untouched
    }
}

TEST_F(AudioRolloffTest, TheGainFollowsTheMainCameraAndOneShotsScaleIt) {
    world->audio().clearEvents();
    source->playOneShot(source->clip, 0.5f);
    EXPECT_NEAR(world->audio().events().at(0).gain, 0.2f, 1e-6f);

    listener->transform().setPosition({10, 0, 14});  // 8 m the other side
    EXPECT_NEAR(playedGain(), 0.2f, 1e-6f);
    listener->transform().setPosition({10, 0, 40});
    EXPECT_EQ(playedGain(), 0.0f);

    // With no main camera there is no one to be far from: every sound plays at its own volume.
    listener->object().setTag("Untagged");
    EXPECT_FLOAT_EQ(playedGain(), 0.8f);
}

}  // namespace
