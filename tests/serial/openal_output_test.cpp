// Real sound output rendered on a loopback device and measured: frequency by zero crossings,
// loudness by RMS, silence as all-zero samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>

#include "TestWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/openal/OpenAlOutput.h"
#include "platform/render/Camera.h"

namespace {

// Plays generated WAV clips through an AudioSource into an OpenAL loopback device and measures the
// samples that come back. The byte helpers build a file image, clipOf writes it to the test temp
// folder and wraps it as a clip, and listen renders the mix for rms, silent and dominantHz to
// judge. Game frames and rendered audio are advanced separately: a test changes a source or the
// listener, runs frames() so that the output takes the change over, then calls listen(). Levels
// are mostly compared as ratios to a full-volume recording taken in the same test, so the device's
// own gain does not matter.
constexpr int kRate = 44100;
constexpr double kToneHz = 440.0;

// Emits the lowest byte first and drops whatever lies above the width: 44100 is 0xAC44, so width 4
// gives 44 AC 00 00 and width 2 gives 44 AC.
std::string littleEndian(uint32_t value, int width) {
    std::string out;
    for (int i = 0; i < width; ++i) out += static_cast<char>(value >> (8 * i) & 0xff);
    return out;
}

std::string fmtChunk(uint16_t format, uint16_t channels, uint16_t bits) {
    // Bytes in one frame, that is one sample for every channel: 16-bit stereo gives 2 * 16 / 8 =
    // 4, and so 44100 * 4 = 176400 bytes a second.
    const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    return "fmt " + littleEndian(16, 4) + littleEndian(format, 2) + littleEndian(channels, 2) + littleEndian(kRate, 4) +
           littleEndian(kRate * block, 4) + littleEndian(block, 2) + littleEndian(bits, 2);
}

std::string dataChunk(const std::string& bytes) {
    // The length counts the payload alone, not the eight bytes of tag and length before it.
    return "data" + littleEndian(static_cast<uint32_t>(bytes.size()), 4) + bytes;
}

std::string riff(const std::string& chunks) {
    // The extra 4 counts the "WAVE" tag, which belongs to the RIFF payload; the leading tag and
    // the length field itself are left out.
    return "RIFF" + littleEndian(static_cast<uint32_t>(chunks.size() + 4), 4) + "WAVE" + chunks;
}

// One second of a 440 Hz sine at half scale, the same on every channel.
std::string toneWav(uint16_t channels) {
    std::string samples;
    for (int i = 0; i < kRate; ++i) {
        // Exactly 440 whole cycles fit in the 44100 samples, so the looped clip joins end to start
        // without a jump that would upset the measurements.
        const double s = 0.5 * std::sin(2.0 * std::numbers::pi * kToneHz * i / kRate);
        // Channels are interleaved within a frame. Going through int16_t before uint16_t keeps the
        // two's complement bits of negative samples, so -2 is written as FE FF.
        for (int c = 0; c < channels; ++c)
            samples += littleEndian(static_cast<uint16_t>(static_cast<int16_t>(s * 32767)), 2);
    }
    return riff(fmtChunk(1, channels, 16) + dataChunk(samples));
}

// Sums the squares in double, since a few full-scale squares would already overflow an int. A sine
// of peak 16383 comes to about 11585, the peak divided by the root of two. The vector must not be
// empty, or the result is 0 / 0.
double rms(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// The mixer dithers 16-bit output, so silence is noise of one step at most (the tone peaks at 16383).
bool silent(const std::vector<int16_t>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return std::abs(s) <= 1; });
}

// Counts the steps from negative to non-negative, one for each cycle, and scales by the length of
// the recording. A quarter second of 440 Hz has 110 of them: 110 * 44100 / 11025 = 440. One
// crossing more or less moves the result by 4 Hz, which still fits the 2% tolerance at 220 Hz.
double dominantHz(const std::vector<int16_t>& samples) {
    int rising = 0;
    for (size_t i = 1; i < samples.size(); ++i) rising += samples[i - 1] < 0 && samples[i] >= 0;
    return rising * static_cast<double>(kRate) / static_cast<double>(samples.size());
}

class OpenAlOutputTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        std::string error;
        auto device = rt::openal::OpenAlDevice::openLoopback(kRate, 1, &error);
        // The skip returns from SetUp and the test body does not run, but TearDown still does,
        // with output left null.
        if (!device) GTEST_SKIP() << "no loopback rendering: " << error;
        output = std::make_unique<rt::openal::OpenAlOutput>(*world, std::move(device));
        source = &world->createObject("Speaker").addComponent<rt::AudioSource>();
        source->loop = true;
        source->clip = clipOf("tone_mono", toneWav(1));
    }
    void TearDown() override {
        // The output was built on a reference to the world, so it has to go before the base class
        // tears the world down.
        output.reset();
        TestWorld::TearDown();
    }

    std::shared_ptr<rt::AudioClip> clipOf(const std::string& name, const std::string& bytes) {
        const std::string file = (std::filesystem::path(::testing::TempDir()) / (name + ".wav")).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a clip refers to it. Reusing a name overwrites the earlier file.
        std::ofstream(file, std::ios::binary) << bytes;
        return std::make_shared<rt::AudioClip>("sounds/" + name, file, 1.0f);
    }

    // A quarter second of the mix, after 50 ms for the mixer's gain ramp to settle.
    std::vector<int16_t> listen() {
        // These 2205 samples are thrown away; the 11025 that follow hold a whole number of cycles
        // at 220, 440 and 880 Hz.
        output->device().render(kRate / 20);
        return output->device().render(kRate / 4);
    }

    std::unique_ptr<rt::openal::OpenAlOutput> output;
    rt::AudioSource* source = nullptr;
};

TEST_F(OpenAlOutputTest, PitchScalesTheToneOfMonoAndStereoClips) {
    // The stereo rows catch a wrong frame size: stereo data read as mono would hold each value
    // twice and sound an octave too low, 220 Hz in place of 440.
    struct Case {
        uint16_t channels;
        float pitch;
        double hz;
    } cases[] = {{1, 1.0f, 440}, {1, 2.0f, 880}, {1, 0.5f, 220}, {2, 1.0f, 440}, {2, 2.0f, 880}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at pitch " << c.pitch);
        // Clip and pitch are set with no frame before play(), so the play call itself has to carry
        // both.
        source->clip = clipOf("tone_" + std::to_string(c.channels), toneWav(c.channels));
        source->pitch = c.pitch;
        source->play();
        EXPECT_NEAR(dominantHz(listen()), c.hz, c.hz * 0.02);
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(OpenAlOutputTest, VolumeAndPitchSetAfterPlayApplyAtTheNextFrame) {
    source->play();
    const auto full = listen();
    source->volume = 0.5f;
    source->pitch = 2.0f;
    // Rendering alone must not pick up the new fields; only the frame below hands them to the
    // mixer.
    EXPECT_NEAR(rms(listen()), rms(full), rms(full) * 0.01) << "nothing changes before the frame";
    frames(1);
    const auto changed = listen();
    EXPECT_NEAR(rms(changed) / rms(full), 0.5, 0.01);
    EXPECT_NEAR(dominantHz(changed), 880, 880 * 0.02);
}

TEST_F(OpenAlOutputTest, OneShotPlaysAtTheSourceVolumeTimesItsScale) {
    source->play();
    const double full = rms(listen());
    // The looping clip has to end first, or its sound would add to the one-shot and spoil the
    // ratio.
    source->stop();
    source->volume = 0.5f;
    source->playOneShot(source->clip, 0.5f);
    // The two factors multiply: 0.5 * 0.5 = 0.25 of the full level.
    EXPECT_NEAR(rms(listen()) / full, 0.25, 0.01);
}

TEST_F(OpenAlOutputTest, ASpatialSourceSoundsByItsDistanceFromTheMainCameraFrameByFrame) {
    source->play();
    // Taken before the source is made spatial, so it is the level without any distance loss.
    const double full = rms(listen());
    rt::SceneObject& camera = world->createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<rt::Camera>();
    source->transform().setPosition({0, 0, 6});
    source->linearRolloff = true;
    source->minDistance = 2;
    source->maxDistance = 10;
    source->spatialBlend = 1;
    // Between the two distances the gain is (10 - d) / (10 - 2): 6 m gives 4 / 8 = 0.5 and 9 m
    // gives 1 / 8 = 0.125. Nearer than 2 m it stays at 1, beyond 10 m it is 0.
    struct Case {
        float z;
        double ratio;
    } cases[] = {{6, 0.5}, {9, 0.125}, {1, 1.0}, {40, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.z << " m away");
        // The source stands at z = 6, so the camera at 6 - z is exactly z away: for 9 m it goes to
        // -3.
        camera.transform().setPosition({0, 0, 6 - c.z});
        frames(1);
        const auto heard = listen();
        EXPECT_NEAR(rms(heard) / full, c.ratio, 0.01);
        EXPECT_NEAR(rms(heard) / full, source->heardGain(source->volume), 0.01);
    }
}

TEST_F(OpenAlOutputTest, SilencedSourcesRenderNothingAndResumeWhereTheyCan) {
    rt::AudioSystem& listener = world->audio();
    // The destroying case must stay last, because source points to a dead component after it and
    // the loop starts each pass with source->play().
    struct Case {
        const char* what;
        std::function<void()> silence;
        std::function<void()> resume;  // empty: the silence is final
    } cases[] = {
        {"stop", [&] { source->stop(); }, [&] { source->play(); }},
        {"pause", [&] { source->pause(); }, [&] { source->unPause(); }},
        {"mute", [&] { source->mute = true; }, [&] { source->mute = false; }},
        {"listener volume 0", [&] { listener.listenerVolume = 0; }, [&] { listener.listenerVolume = 1; }},
        {"listener pause", [&] { listener.listenerPaused = true; }, [&] { listener.listenerPaused = false; }},
        {"component destroyed", [&] { world->destroy(*source); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source->play();
        frames(1);
        // Proves that there was sound to silence; without it the check below could pass on a
        // source that never played.
        ASSERT_GT(rms(listen()), 1000.0);
        c.silence();
        frames(2);  // a destroyed component is gone at the end of the first
        EXPECT_TRUE(silent(listen()));
        if (!c.resume) continue;
        c.resume();
        frames(1);
        EXPECT_NEAR(dominantHz(listen()), kToneHz, kToneHz * 0.02);
    }
}

TEST_F(OpenAlOutputTest, AListenerPauseHoldsSourcesStartedDuringIt) {
    world->audio().listenerPaused = true;
    // Lets the pause reach the output before the source is started, so that play() meets a
    // listener already paused.
    frames(1);
    source->play();
    EXPECT_TRUE(silent(listen()));
    world->audio().listenerPaused = false;
    frames(1);
    EXPECT_NEAR(dominantHz(listen()), kToneHz, kToneHz * 0.02);
}

TEST_F(OpenAlOutputTest, AMalformedWavIsRefusedWithOneLogLineAndPlaysNothing) {
    const std::string tone = toneWav(1);
    const std::string twoSamples = littleEndian(1000, 2) + littleEndian(2000, 2);
    // Each file breaks one thing. For example, three_channels holds 6 bytes, a whole frame of
    // three samples, so only the channel count is at fault, while half_frame puts the same 6 bytes
    // into 4-byte stereo frames and leaves half a frame over. The truncated file keeps header
    // lengths that promise 100 bytes more than it has.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not_riff", "this is not a sound file at all, just text"},
        {"eight_bit", riff(fmtChunk(1, 1, 8) + dataChunk("\x80\x90"))},
        {"float", riff(fmtChunk(3, 1, 32) + dataChunk(twoSamples))},
        {"three_channels", riff(fmtChunk(1, 3, 16) + dataChunk(twoSamples + littleEndian(0, 2)))},
        {"half_frame", riff(fmtChunk(1, 2, 16) + dataChunk(twoSamples + littleEndian(0, 2)))},
        {"truncated", tone.substr(0, tone.size() - 100)},
        {"no_format", riff(dataChunk(twoSamples))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source->clip = clipOf(c.name, c.bytes);
        source->play();
        // The second play must not log again: a refused clip is reported once, however often it is
        // started.
        source->play();
        const auto lines = logLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("sounds/" + std::string(c.name)), std::string::npos) << lines[0];
        EXPECT_TRUE(silent(listen()));
    }
}

}  // namespace
