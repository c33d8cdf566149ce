/*
 * Checks the state that drawing depends on, without opening a window: which texture a shared
 * material holds, which camera counts as the main one, and how many particles a system has alive.
 * The particle tests configure a system, advance the world in fixed steps, then read its count and
 * playing flag. Since one step is a quarter of a second, each expected count can be worked out by
 * hand from rate, lifetime and cap.
 */
#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace {

class RenderModelTest : public TestWorld {
protected:
    static constexpr float kStep = 0.25f;  // exact in binary, so particle counts are exact

    // A particle system configured before it wakes, as a scene file would set it.
    rt::ParticleSystem& makeParticles(const std::function<void(rt::ParticleSystem&)>& configure) {
        rt::SceneObject& object = world->createObject("Sparks");
        // Switched off before the component is added, so that the system wakes only at the later
        // setActive(true), with playOnAwake and the other settings already in place.
        object.setActive(false);
        rt::ParticleSystem& particles = object.addComponent<rt::ParticleSystem>();
        configure(particles);
        object.setActive(true);
        return particles;
    }

    rt::Camera& makeCamera(const char* name, const char* tag) {
        rt::SceneObject& object = world->createObject(name);
        object.setTag(tag);
        return object.addComponent<rt::Camera>();
    }
};

TEST_F(RenderModelTest, RenderersSharingAMaterialSeeItsTextureSwap) {
    ASSERT_TRUE(world->loadSceneNow("ui_render")) << ::testing::PrintToString(logLines());
    rt::Renderer& front = *world->find("Front Wheel")->getComponent<rt::Renderer>();
    const rt::Renderer& back = *world->find("Back Wheel")->getComponent<rt::Renderer>();
    // Pins the starting texture, so the last check can pass only through the swap made on the
    // other renderer.
    ASSERT_EQ(back.material->mainTexture()->path(), "textures/ui_wheel_clean");
    front.material->setMainTexture(world->assets().get<rt::Texture>("textures/ui_wheel_muddy"));
    EXPECT_EQ(back.material->mainTexture()->path(), "textures/ui_wheel_muddy");
}

// Each of the first three cameras fails one condition and stays in the world, so the last lookup
// must also pass over all of them.
TEST_F(RenderModelTest, MainCameraIsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    makeCamera("Overview", "Untagged");
    EXPECT_EQ(rt::Camera::main(*world), nullptr);
    makeCamera("Replay", "MainCamera").setEnabled(false);
    EXPECT_EQ(rt::Camera::main(*world), nullptr);
    makeCamera("Intro", "MainCamera").object().setActive(false);
    EXPECT_EQ(rt::Camera::main(*world), nullptr);
    rt::Camera& chase = makeCamera("Chase", "MainCamera");
    EXPECT_EQ(rt::Camera::main(*world), &chase);
}

// At rate 2 a step adds 0.5 particle, giving 0, 1, 1, 2; at rate 8 it adds 2, so the third step
// would reach 6 but stops at the cap of 5.
TEST_F(RenderModelTest, PlayingSystemEmitsOverTime) {
    struct Case {
        const char* name;
        bool looping;
        float lifetime, rate;
        int maxParticles;
        std::vector<int> counts;  // after each step of kStep seconds
        size_t playingSteps;      // steps after which it still plays
    };
    // Every case has a duration of 1 s.
    const std::vector<Case> cases = {
        {"looping goes on past its duration", true, 10, 4, 100, {1, 2, 3, 4, 5, 6}, 6},
        {"a fractional rate carries over between frames", true, 10, 2, 100, {0, 1, 1, 2}, 4},
        {"maxParticles caps emission", true, 10, 8, 5, {2, 4, 5, 5}, 4},
        {"particles die after their lifetime", true, 0.5f, 4, 100, {1, 2, 2, 2}, 4},
        {"not looping: emits for its duration, plays until the last particle died",
         false,
         0.5f,
         4,
         100,
         {1, 2, 2, 2, 1, 0, 0},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::ParticleSystem& particles = makeParticles([&c](rt::ParticleSystem& p) {
            p.looping = c.looping;
            p.duration = 1;
            p.startLifetime = c.lifetime;
            p.emissionRate = c.rate;
            p.maxParticles = c.maxParticles;
        });
        for (size_t step = 0; step < c.counts.size(); ++step) {
            frames(1, kStep);
            EXPECT_EQ(particles.particleCount(), c.counts[step]) << "step " << step;
            // Steps count from 0: with playingSteps at 5 the system still plays after step 4, with
            // one particle left, and has stopped after step 5, when the count reaches 0.
            EXPECT_EQ(particles.isPlaying(), step < c.playingSteps) << "step " << step;
        }
        world->destroy(particles.object());
    }
}

TEST_F(RenderModelTest, EmitStopAndReplay) {
    rt::ParticleSystem& particles = makeParticles([](rt::ParticleSystem& p) {
        p.playOnAwake = false;
        p.looping = false;
        p.duration = 0.5f;
        p.startLifetime = 1;
        p.emissionRate = 4;
        p.maxParticles = 5;
    });
    frames(2, kStep);
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_EQ(particles.particleCount(), 0);

    // Emitting by hand works while the system isn't playing: 3 + 4 is cut to the cap of 5, and a
    // negative count changes nothing.
    particles.emit(3);
    particles.emit(4);
    particles.emit(-2);
    EXPECT_EQ(particles.particleCount(), 5);
    frames(3, kStep);
    EXPECT_EQ(particles.particleCount(), 5);
    // The fourth step brings the age to 1 s, equal to startLifetime, and that is enough to remove
    // them.
    frames(1, kStep);
    EXPECT_EQ(particles.particleCount(), 0);

    particles.play();
    frames(1, kStep);
    EXPECT_EQ(particles.particleCount(), 1);
    particles.stop();
    frames(2, kStep);
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_EQ(particles.particleCount(), 1);  // no new ones; the one alive runs out its second

    // Played again after a stop, it starts its duration over.
    particles.play();
    // The older particle reaches 1 s on the second step and dies while each step adds one, leaving
    // 2. Had the 0.25 s played before the stop still counted, only one step would emit.
    frames(2, kStep);
    EXPECT_EQ(particles.particleCount(), 2);
}

}  // namespace
