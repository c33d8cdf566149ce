/*
 * Reads a whole WAV file into memory and walks its chunks to get at the 16-bit samples. readWav
 * loads the bytes and passes them to decode, which remembers the format chunk and returns at the
 * first data chunk after it. The format has to come first, because the frame size and channel
 * count are taken from it. A refusal travels back as text in `why`, and readWav puts the file name
 * in front.
 */
#include "platform/audio/openal/WavFile.h"

#include <fstream>
#include <iterator>

namespace rt::openal {
namespace {

// Builds the value from its highest byte down, so the bytes 34 12 (hex) give 0x1234 whatever the
// host's byte order. The caller makes sure that `at + width` lies within the string.
uint32_t littleEndian(const std::string& bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

struct Format {
    uint32_t code, channels, sampleRate, blockAlign, bits;
};

// Returns the reason for a refusal, or nullopt for a playable format. A format that passes has a
// blockAlign of 2 or 4, so decode can divide by it.
std::optional<std::string> checkFormat(const Format& f) {
    if (f.code != 1) return "not integer PCM (format " + std::to_string(f.code) + ")";
    if (f.bits != 16) return std::to_string(f.bits) + "-bit samples, only 16-bit is played";
    if (f.channels != 1 && f.channels != 2) return std::to_string(f.channels) + " channels, only mono or stereo";
    if (f.sampleRate == 0 || f.blockAlign != f.channels * 2) return "inconsistent format chunk";
    return std::nullopt;
}

std::optional<PcmSound> decode(const std::string& bytes, std::string& why) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        why = "not a RIFF WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = littleEndian(bytes, at + 4, 4);
        const size_t body = at + 8;
        // Compares with the bytes that are left instead of adding to `body`, so a huge size cannot
        // wrap around. The loop condition keeps `body` within the file.
        if (size > bytes.size() - body) {
            why = "chunk \"" + id + "\" runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            format =
                Format{littleEndian(bytes, body, 2), littleEndian(bytes, body + 2, 2), littleEndian(bytes, body + 4, 4),
                       littleEndian(bytes, body + 12, 2), littleEndian(bytes, body + 14, 2)};
            if (auto bad = checkFormat(*format)) {
                why = *bad;
                return std::nullopt;
            }
        } else if (id == "data") {
            // Leaving with `format` still empty selects the "no format chunk" message below.
            if (!format) break;
            if (size % format->blockAlign != 0) {
                why = "data is not a whole number of frames";
                return std::nullopt;
            }
            PcmSound sound{static_cast<int>(format->channels), static_cast<int>(format->sampleRate), {}};
            sound.samples.resize(size / 2);
            for (size_t i = 0; i < sound.samples.size(); ++i)
                sound.samples[i] = static_cast<int16_t>(littleEndian(bytes, body + 2 * i, 2));
            return sound;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    why = format ? "no data chunk" : "no format chunk before the data";
    return std::nullopt;
}

}  // namespace

std::optional<PcmSound> readWav(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    // Stands for a file that does not open; decode replaces it whenever it refuses the bytes.
    std::string why = "cannot be read";
    std::optional<PcmSound> sound;
    if (in) sound = decode(std::string(std::istreambuf_iterator<char>(in), {}), why);
    if (!sound && error) *error = file + ": " + why;
    return sound;
}

}  // namespace rt::openal
