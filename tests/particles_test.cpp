// Simulated particles: where they leave the emitter, how they age, move and feel forces, how
// they are read and written, and that a world seed fixes them. (Counts over time, the cap and
// replaying are in render_model_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "TestWorld.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleForceField.h"
#include "platform/render/ParticleSystem.h"

namespace {

// Emits particles or writes them by hand, steps the world and compares the result with numbers
// worked out beforehand. Emitters from makeEmitter stay idle unless a test tells them otherwise,
// so the test decides how many particles live and when they were born. Because kStep is exact,
// lifetimes can be compared for equality instead of within a tolerance. Tests that loop over cases
// in one world destroy their objects and run a frame after each round, so that nothing of one case
// acts on the next. The last two tests cover the world's random seed and the loading of particle
// fields from scene files.
constexpr float kStep = 0.25f;  // exact in binary

// Measures the distance between the two points, so the tolerance holds for all axes together. The
// message prints both vectors, because the distance alone would not tell which axis is off.
void expectNear(const rt::Vec3& actual, const rt::Vec3& expected, float tolerance) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

class ParticlesTest : public TestWorld {
protected:
    // A system that only emits when told, configured before it wakes as a scene file would.
    rt::ParticleSystem& makeEmitter(const std::function<void(rt::ParticleSystem&)>& configure = {}) {
        rt::SceneObject& object = world->createObject("Emitter");
        // Inactive until all fields are set: the component wakes with setActive(true) below and
        // then sees the test's values, not its defaults.
        object.setActive(false);
        rt::ParticleSystem& particles = object.addComponent<rt::ParticleSystem>();
        // Set before `configure` runs, so that a test can turn it on again, as the seed test does.
        particles.playOnAwake = false;
        // Calling an empty std::function throws, so the default argument is skipped here.
        if (configure) configure(particles);
        object.setActive(true);
        return particles;
    }

    // The field blows along its object's forward axis. The default radius of 0 does not limit its
    // reach: the particles in the tests that use it go on accelerating as they drift away from the
    // field.
    rt::ParticleForceField& makeWind(const rt::Vec3& eulerAngles, float strength, float radius = 0.0f) {
        rt::SceneObject& object = world->createObject("Wind");
        object.transform().setEulerAngles(eulerAngles);
        rt::ParticleForceField& wind = object.addComponent<rt::ParticleForceField>();
        wind.strength = strength;
        wind.radius = radius;
        return wind;
    }
};

TEST_F(ParticlesTest, EmittedParticlesLeaveAtStartSpeedWithinTheirShapeWithTheirStartLooks) {
    struct Case {
        const char* name;
        rt::EmissionShape shape;
        float angle, radius;
        float lowestCos;     // of the angle between a particle's velocity and the emitter's forward
        bool someBackwards;  // whether some must leave against the forward axis
    };
    // The cosine of 30 degrees is 0.86603, so 0.866 lies just below it, and 0.99999 leaves a
    // straight throw room for rounding. For the sphere -1 excludes nothing, so the last column
    // does the checking there. Its angle of 30 is set as well, to show that a sphere ignores it.
    const std::vector<Case> cases = {
        {"a cone of 0 degrees throws straight ahead", rt::EmissionShape::Cone, 0, 0, 0.99999f, false},
        {"a cone of 30 degrees", rt::EmissionShape::Cone, 30, 0.5f, 0.866f, false},
        {"a sphere throws every way", rt::EmissionShape::Sphere, 30, 0.5f, -1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::ParticleSystem& emitter = makeEmitter([&c](rt::ParticleSystem& p) {
            p.shape = c.shape;
            p.shapeAngle = c.angle;
            p.shapeRadius = c.radius;
            p.startSpeed = 3;
            p.startSize = 0.2f;
            p.startColor = {0.5f, 0.25f, 0.0f, 0.75f};
            p.startLifetime = 2;
            // In world space, velocity and position can be compared directly with the emitter's
            // transform.
            p.simulationSpace = rt::SimulationSpace::World;
        });
        rt::Transform& at = emitter.transform();
        // Moved and turned away from the defaults, so that particles which ignored the transform
        // would fail the checks.
        at.setPosition({4, 1, -2});
        at.setEulerAngles({0, 90, 0});  // forward is +x
        // No frame runs before the checks, so the particles are still at their starting points
        // with exactly their full lifetime of 2 s.
        emitter.emit(300);
        ASSERT_EQ(emitter.particleCount(), 300);
        float lowestCos = 1.0f;
        for (const rt::Particle& p : emitter.particles()) {
            ASSERT_NEAR(glm::length(p.velocity), 3.0f, 1e-4f);
            // With a radius of 0 this means every particle starts at the emitter's own position.
            ASSERT_LE(glm::length(p.position - at.position()), c.radius + 1e-4f);
            ASSERT_EQ(p.startSize, 0.2f);
            ASSERT_EQ(p.startColor, (rt::Color{0.5f, 0.25f, 0.0f, 0.75f}));
            ASSERT_EQ(p.remainingLifetime, 2.0f);
            lowestCos = std::min(lowestCos, glm::dot(glm::normalize(p.velocity), at.forward()));
        }
        EXPECT_GE(lowestCos, c.lowestCos);
        // If all directions are equally likely, each of the 300 goes backwards with a chance of
        // one half, so a sphere with none is practically impossible.
        EXPECT_EQ(lowestCos < 0.0f, c.someBackwards) << lowestCos;
        world->destroy(emitter.object());
        frames(1);
    }
}

TEST_F(ParticlesTest, ParticlesAgeInGameTimeAndDieWhenTheirLifetimeRunsOut) {
    rt::ParticleSystem& emitter = makeEmitter([](rt::ParticleSystem& p) { p.startLifetime = 1; });
    emitter.emit(2);
    frames(1, kStep);
    // Born one step later than the first two, so the particles have 0.75, 0.75 and 1 s left when
    // the game is paused.
    emitter.emit(1);
    world->time().timeScale = 0.0f;
    frames(3, kStep);
    ASSERT_EQ(emitter.particleCount(), 3);
    // The list runs from oldest to newest: index 0 is from the first emit, index 2 from the
    // second.
    EXPECT_EQ(emitter.particles()[0].remainingLifetime, 0.75f);  // a paused game ages nothing
    EXPECT_EQ(emitter.particles()[2].remainingLifetime, 1.0f);

    // At half speed a frame lasts 0.125 s of game time. The first two particles need six frames to
    // use up 0.75 s, the last one needs eight, so after seven it has 1 - 0.875 = 0.125 s left.
    world->time().timeScale = 0.5f;
    frames(7, kStep);  // 0.875 s of game time: the first two are gone, the last one is not
    ASSERT_EQ(emitter.particleCount(), 1);
    EXPECT_EQ(emitter.particles()[0].remainingLifetime, 0.125f);
    frames(1, kStep);  // dies as its lifetime reaches 0
    EXPECT_EQ(emitter.particleCount(), 0);
}

TEST_F(ParticlesTest, WrittenParticlesReadBackAsTheyWereWritten) {
    rt::ParticleSystem& emitter = makeEmitter([](rt::ParticleSystem& p) { p.maxParticles = 3; });
    // Two particles live already, so the first case also shows that writing replaces them: adding
    // two more would reach the cap of 3, not the expected 2.
    emitter.emit(2);
    std::vector<rt::Particle> written(4);
    for (size_t i = 0; i < written.size(); ++i) {
        const float f = static_cast<float>(i);
        // The values vary with the index, so entries that were shifted or mixed up would not
        // match. For i = 2 the position is (2, 4, -2), the remaining lifetime 7 and the size 0.2.
        written[i] = {{f, 2 * f, -f}, {1, f, 0}, 5 + f, 9, 0.1f * f, {f / 4, 0.5f, 1, 1}};
    }
    struct Case {
        const char* name;
        size_t offered;  // of `written`
        int count;
        int kept;
    };
    // What is kept is the smallest of the count, the number offered and maxParticles, and never
    // less than zero: 4 offered with a count of 4 keeps 3.
    const std::vector<Case> cases = {
        {"count below what is offered", 4, 2, 2},   {"count above what is offered", 2, 5, 2},
        {"maxParticles caps it", 4, 4, 3},          {"none", 4, 0, 0},
        {"a negative count writes none", 4, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emitter.setParticles(std::span(written).first(c.offered), c.count);
        ASSERT_EQ(emitter.particleCount(), c.kept);
        // Larger than any case keeps, so the returned number says how many entries were filled;
        // the rest stay as constructed and are not compared.
        std::vector<rt::Particle> read(4);
        ASSERT_EQ(emitter.getParticles(read), c.kept);
        for (int i = 0; i < c.kept; ++i) {
            EXPECT_EQ(read[i].position, written[i].position);
            EXPECT_EQ(read[i].velocity, written[i].velocity);
            EXPECT_EQ(read[i].remainingLifetime, written[i].remainingLifetime);
            EXPECT_EQ(read[i].startLifetime, written[i].startLifetime);
            EXPECT_EQ(read[i].startSize, written[i].startSize);
            EXPECT_EQ(read[i].startColor, written[i].startColor);
        }
    }
    // A buffer smaller than the living particles takes the oldest.
    emitter.setParticles(written, 3);
    std::vector<rt::Particle> one(1);
    ASSERT_EQ(emitter.getParticles(one), 1);
    EXPECT_EQ(one[0].position, written[0].position);
    // One written without lifetime left dies at the next update.
    written[1].remainingLifetime = 0;
    emitter.setParticles(written, 3);
    // The other two have 5 and 7 s left, so only the one without lifetime goes.
    frames(1);
    EXPECT_EQ(emitter.particleCount(), 2);
}

TEST_F(ParticlesTest, LocalParticlesFollowTheEmitterAndWorldParticlesStayWhereTheyWereThrown) {
    for (const rt::SimulationSpace space : {rt::SimulationSpace::Local, rt::SimulationSpace::World}) {
        const bool local = space == rt::SimulationSpace::Local;
        SCOPED_TRACE(local ? "local" : "world");
        rt::ParticleSystem& emitter = makeEmitter([space](rt::ParticleSystem& p) {
            p.simulationSpace = space;
            p.startSpeed = 2;
            // With no spread the particle flies straight along the emitter's forward axis, which
            // makes its path predictable.
            p.shapeAngle = 0;
        });
        emitter.transform().setPosition({1, 0, 0});
        emitter.emit(1);
        frames(1, kStep);  // half a metre along +z
        expectNear(emitter.worldPosition(emitter.particles()[0]), {1, 0, 0.5f}, 1e-5f);

        // The emitter moves 5 m along x and turns to face +x.
        emitter.transform().setPosition({6, 0, 0});
        emitter.transform().setEulerAngles({0, 90, 0});
        frames(1, kStep);
        // After two steps the particle has flown 1 m. A local one is 1 m ahead of the emitter
        // wherever that now stands, so at 6 + 1 = 7 on x. A world one keeps its old line: x stays
        // 1 and z goes from 0.5 to 1.
        const rt::Vec3 expected = local ? rt::Vec3(7, 0, 0) : rt::Vec3(1, 0, 1);
        expectNear(emitter.worldPosition(emitter.particles()[0]), expected, 1e-5f);
        world->destroy(emitter.object());
        frames(1);
    }
}

TEST_F(ParticlesTest, GravityAndForceFieldsAccelerateParticles) {
    struct Case {
        const char* name;
        std::function<void(rt::ParticleSystem&)> setUp;
        rt::Vec3 velocity;  // world velocity after 1 s from rest at (0, 0, 0)
    };
    const std::vector<Case> cases = {
        {"nothing acts: the particle stays at rest", [](rt::ParticleSystem&) {}, {0, 0, 0}},
        {"gravity times its modifier", [](rt::ParticleSystem& p) { p.gravityModifier = 0.5f; }, {0, -0.5f * 9.81f, 0}},
        {"a field blows along its forward axis",
         [this](rt::ParticleSystem&) {
             // A turn of 90 degrees about y points forward at +x. Strength acts as an
             // acceleration, so 2 over one second gives a speed of 2.
             makeWind({0, 90, 0}, 2);
         },
         {2, 0, 0}},
        {"fields add up",
         [this](rt::ParticleSystem&) {
             makeWind({0, 90, 0}, 2);
             // Without a turn the field faces +z, so its share shows on another axis than that of
             // the first.
             makeWind({0, 0, 0}, 1);
         },
         {2, 0, 1}},
        {"a field of radius 1 does not reach a particle 3 m away",
         [this](rt::ParticleSystem&) {
             makeWind({0, 90, 0}, 2, 1).transform().setPosition({0, 3, 0});
         },
         {0, 0, 0}},
        {"a field of radius 4 does",
         [this](rt::ParticleSystem&) {
             // The particle drifts 1.25 m along x, which puts it about 3.25 m from the field at
             // the end, still inside the radius. The full speed of 2 shows that the force does not
             // weaken with distance.
             makeWind({0, 90, 0}, 2, 4).transform().setPosition({0, 3, 0});
         },
         {2, 0, 0}},
        {"a disabled field does nothing",
         [this](rt::ParticleSystem&) {
             makeWind({0, 90, 0}, 2).setEnabled(false);
         },
         {0, 0, 0}},
        {"a turned local system still feels the wind in the world",
         [this](rt::ParticleSystem& p) {
             p.simulationSpace = rt::SimulationSpace::Local;
             // Rolled by 90 degrees, the system's own x axis points along the world's y, so wind
             // applied without converting it into local space would push the particle the wrong
             // way.
             p.transform().setEulerAngles({0, 0, 90});
             makeWind({0, 90, 0}, 2);
         },
         {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::ParticleSystem& emitter =
            makeEmitter([](rt::ParticleSystem& p) { p.simulationSpace = rt::SimulationSpace::World; });
        // Runs after the emitter was made in world space, so a case can still change the space
        // before the particle is written.
        c.setUp(emitter);
        rt::Particle still;  // at rest at the origin, where the emitter is, for good
        // Infinity minus any step is still infinity, so the particle cannot die whatever lifetime
        // the system gives by default.
        still.remainingLifetime = std::numeric_limits<float>::infinity();
        emitter.setParticles(std::span(&still, 1), 1);
        frames(4, kStep);
        const rt::Particle& p = emitter.particles()[0];
        const bool local = emitter.simulationSpace == rt::SimulationSpace::Local;
        // A local system stores velocity in its own axes; the rotation turns it back into the
        // world, where the expected value is given.
        expectNear(local ? emitter.transform().rotation() * p.velocity : p.velocity, c.velocity, 1e-4f);
        // Velocity is stepped before position: four steps of 0.25 s cover 0.0625 x (1 + 2 + 3 + 4)
        // times the acceleration.
        expectNear(emitter.worldPosition(p), c.velocity * 0.625f, 1e-4f);
        world->destroy(emitter.object());
        // Fields add up, so one left over from this case would push the particle of the next.
        for (rt::ParticleForceField* wind : world->findObjectsOfType<rt::ParticleForceField>(true)) {
            world->destroy(wind->object());
        }
        frames(1);
    }
}

TEST_F(ParticlesTest, TheWorldSeedFixesEveryParticleAndTheGameKeepsItsOwnDraws) {
    auto run = [this](uint64_t seed) {
        // A new world for every run, so that no earlier draw or particle can influence the result;
        // makeEmitter then uses this world.
        world = makeWorld();
        // Seeded before the emitter exists, because the emitter takes its draw from this source.
        world->random().setSeed(seed);
        rt::ParticleSystem& emitter = makeEmitter([](rt::ParticleSystem& p) {
            p.playOnAwake = true;
            p.shape = rt::EmissionShape::Sphere;
            p.shapeRadius = 1;
            p.emissionRate = 50;
        });
        // One second at a rate of 50 gives the 50 particles asserted below.
        frames(4, kStep);
        std::vector<rt::Vec3> positions;
        for (const rt::Particle& p : emitter.particles()) positions.push_back(p.position);
        // The particles took one draw from the world's source, however many they are.
        rt::Random expected(seed);
        // A second source with the same seed skips one draw, after which both must give the same
        // number. If the draws taken grew with the number of particles, the world's source would
        // be further along.
        expected.range(0, std::numeric_limits<int>::max());
        EXPECT_EQ(world->random().range(0, 1000000), expected.range(0, 1000000));
        return positions;
    };
    const std::vector<rt::Vec3> first = run(7);
    ASSERT_EQ(first.size(), 50u);
    // Exact equality is meant: the same seed and the same steps repeat the same arithmetic.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticlesTest, SceneFilesSetEveryParticleFieldAndAMisspeltSpaceRefusesTheScene) {
    ASSERT_TRUE(world->loadSceneNow("fx_fountain")) << ::testing::PrintToString(logLines());
    const rt::ParticleSystem& fountain = *world->find("Fountain")->getComponent<rt::ParticleSystem>();
    EXPECT_EQ(fountain.simulationSpace, rt::SimulationSpace::World);
    EXPECT_EQ(fountain.shape, rt::EmissionShape::Cone);
    EXPECT_EQ(fountain.startColor, (rt::Color{0.9f, 0.95f, 1, 0.8f}));
    EXPECT_EQ(fountain.startSize, 0.25f);
    EXPECT_EQ(fountain.shapeAngle, 12.0f);
    EXPECT_EQ(fountain.shapeRadius, 0.1f);
    EXPECT_EQ(fountain.gravityModifier, 1.0f);
    EXPECT_EQ(world->find("Sparks")->getComponent<rt::ParticleSystem>()->shape, rt::EmissionShape::Sphere);
    const rt::ParticleForceField& wind = *world->find("Wind")->getComponent<rt::ParticleForceField>();
    EXPECT_EQ(wind.strength, 4.0f);
    EXPECT_EQ(wind.radius, 2.0f);

    // A refused scene must leave the loaded one in place, which the last check of this test
    // confirms.
    EXPECT_FALSE(world->loadSceneNow("fx_bad_space"));
    const auto lines = logLines();
    // The log was not emptied after the first load, as its failure message is evaluated only on
    // failure. One line in all therefore also means that the good scene logged nothing.
    ASSERT_EQ(lines.size(), 1u);
    // The message has to name the scene, the object, the field and the refused value, so that the
    // mistake can be found in the file.
    for (const char* part : {"fx_bad_space", "Dust", "simulationSpace", "\"Global\""}) {
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
    }
    EXPECT_EQ(world->sceneName(), "fx_fountain");
}

}  // namespace
