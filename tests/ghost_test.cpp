// Ghosts: the best finished run of a level, kept as sampled poses and shown on the next attempt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "app/replay/Ghosts.h"
#include "level/BodyTrigger.h"
#include "platform/core/Crc32.h"
#include "vehicles/Motorcycle_Controller.h"

namespace {

using replay::GhostTrack;

GhostTrack twoPartTrack() {
    GhostTrack track{"CarStuntGame {}",
                     1.0,
                     {{"", rt::MeshShape::Box, {2, 1, 1}, {1, 1, 1}},
                      {"wheel", rt::MeshShape::Wheel, {0.6f, 0.6f, 0.6f}, {1, 1, 1}}},
                     {}};
    for (int i = 0; i <= 20; ++i) {
        const float x = 0.5f * static_cast<float>(i);
        track.samples.push_back({{{x, 0, 0}, rt::Quat(1, 0, 0, 0)}, {{x + 1, -0.5f, 0}, rt::Quat(1, 0, 0, 0)}});
    }
    return track;
}

TEST(GhostTrack, ComesBackAsWrittenAndPlacesPartsBetweenSamples) {
    const auto back = GhostTrack::decode(twoPartTrack().encode(), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->attempt, "CarStuntGame {}");
    ASSERT_EQ(back->parts.size(), 2u);
    EXPECT_EQ(back->parts[1].path, "wheel");
    EXPECT_EQ(back->parts[1].shape, rt::MeshShape::Wheel);
    EXPECT_FLOAT_EQ(back->poseAt(0, 0.025).position.x, 0.25f);  // halfway between two samples
    EXPECT_FLOAT_EQ(back->poseAt(1, 0.5).position.x, 6.0f);
    EXPECT_FLOAT_EQ(back->poseAt(0, 99.0).position.x, 10.0f);  // after the end it waits at the finish
}

// A ghost file of these words and header text, with a right checksum.
std::string ghostBytes(uint32_t headerSize, const std::string& header, uint32_t samples) {
    std::string bytes = "SGGH";
    auto word = [&](uint32_t w) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(w >> (8 * i)));
    };
    word(1);
    word(headerSize);
    bytes += header;
    word(samples);
    word(rt::crc32(bytes.data(), bytes.size()));
    return bytes;
}

TEST(GhostTrack, DamagedOrForeignFilesAreRefusedWithTheReason) {
    const std::string whole = twoPartTrack().encode();
    std::string flipped = whole;
    flipped[40] ^= 0x10;
    const std::string noParts = R"({"attempt":"CarStuntGame {}","seconds":1.0,"period":0.05,"parts":[]})";
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {{"", "not a ghost file"},
                 {"SGRP" + whole.substr(4), "not a ghost file"},
                 {flipped, "bad checksum"},
                 {whole.substr(0, whole.size() - 9), "bad checksum"},
                 // Four billion samples of nothing: once allocated, and the window build aborted.
                 {ghostBytes(static_cast<uint32_t>(noParts.size()), noParts, 0xFFFFFFFF), "a ghost of no parts"},
                 // A size that wrapped the bounds check round to a few bytes, and read past the end.
                 {ghostBytes(0xFFFFFFF8, "", 0), "truncated header"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(GhostTrack::decode(c.bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

class GhostRun : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        folder = std::filesystem::temp_directory_path() / ("ghost-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        rt::WorldOptions options;
        options.assetsDir = STUNTGAME_TEST_ASSETS_DIR;
        options.dataDir = folder.string();
        world = std::make_unique<rt::World>(std::move(options));
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        TestWorld::TearDown();
    }

    // One attempt: the rider moves `speed` m per frame and finishes after `finishFrame` frames.
    void ride(float speed, int finishFrame) {
        ASSERT_TRUE(world->loadSceneNow("ghost_ride"));
        BodyTrigger::finish = true;  // left over from the last attempt: not this one's end
        step();
        BodyTrigger::finish = false;
        for (int i = 0; i < finishFrame; ++i) {
            named("Rider")->transform().setPosition({speed * static_cast<float>(i + 1), 0, 0});
            step();
        }
        BodyTrigger::finish = true;
        step();
    }
    void step() {
        frames(1);
        recorder->frame();
        rider->frame();
    }
    double savedSeconds() {
        std::ifstream in(replay::ghostFile(*world, replay::attemptKey(*world)), std::ios::binary);
        const auto track = GhostTrack::decode(std::string((std::istreambuf_iterator<char>(in)), {}), nullptr);
        return track ? track->seconds : -1;
    }

    std::filesystem::path folder;
    std::unique_ptr<replay::GhostRecorder> recorder = nullptr;
    std::unique_ptr<replay::GhostRider> rider = nullptr;
};

TEST_F(GhostRun, TheFastestFinishIsKeptAndRidesBesideTheNextAttempt) {
    recorder = std::make_unique<replay::GhostRecorder>(*world);
    rider = std::make_unique<replay::GhostRider>(*world);
    ride(0.1f, 60);
    const double first = savedSeconds();
    EXPECT_NEAR(first, 61.0 / 60.0, 1e-3);
    const std::filesystem::path saved = replay::ghostFile(*world, replay::attemptKey(*world));
    EXPECT_EQ(std::filesystem::status(saved).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::filesystem::status(saved.parent_path()).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(named("Ghost vehicle"), nullptr);  // no ghost yet on the first attempt

    ride(0.05f, 120);  // slower: the first stays
    EXPECT_DOUBLE_EQ(savedSeconds(), first);
    ASSERT_NE(named("Ghost wheel"), nullptr);  // the drawn parts only, the empty child left out
    EXPECT_EQ(named("Ghost no mesh"), nullptr);

    ASSERT_TRUE(world->loadSceneNow("ghost_ride"));
    step();
    for (int i = 0; i < 30; ++i) step();
    // Half a second in, the ghost is where the first run was then (about 3 m along, the wheel 1 m ahead).
    EXPECT_NEAR(named("Ghost vehicle")->transform().position().x, 3.0f, 0.15f);
    EXPECT_NEAR(named("Ghost wheel")->transform().position().x, 4.0f, 0.15f);

    ride(0.2f, 30);  // faster: replaces it
    EXPECT_NEAR(savedSeconds(), 31.0 / 60.0, 1e-3);
}

TEST_F(GhostRun, ACrashOrAReloadBeforeTheFinishSavesNothing) {
    recorder = std::make_unique<replay::GhostRecorder>(*world);
    rider = std::make_unique<replay::GhostRider>(*world);
    ASSERT_TRUE(world->loadSceneNow("ghost_ride"));
    for (int i = 0; i < 30; ++i) step();
    ASSERT_TRUE(world->loadSceneNow("ghost_ride"));  // given up halfway
    for (int i = 0; i < 30; ++i) step();
    Motorcycle_Controller::crash = true;
    step();
    BodyTrigger::finish = true;  // what follows a crash is not a finish
    step();
    EXPECT_EQ(savedSeconds(), -1);
}

}  // namespace
