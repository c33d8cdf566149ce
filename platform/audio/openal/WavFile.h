#pragma once
// A strict reader for the sound files the game ships: RIFF WAVE, integer PCM, 16 bits, mono or
// stereo. Anything else is refused with the reason, so a bad file is reported, not played as noise.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt::openal {

struct PcmSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples;  // interleaved
};

std::optional<PcmSound> readWav(const std::string& file, std::string* error);

}  // namespace rt::openal
