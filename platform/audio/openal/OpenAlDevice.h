#pragma once
// An OpenAL device with its context made current: the default sound card, or a loopback device
// that mixes into memory on request (tests measure what it renders).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt::openal {

class OpenAlDevice {
public:
    // Null, with the reason in `error`, when no device opens (no sound card and no null driver).
    // The sound libraries' reports of the back ends they try are kept off standard error.
    static std::unique_ptr<OpenAlDevice> openDefault(std::string* error);
    // Null, with the reason, when the library lacks loopback or the format.
    static std::unique_ptr<OpenAlDevice> openLoopback(int sampleRate, int channels, std::string* error);
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    // The device's own name ("Null Output", "OpenAL Soft" on a sound server, ...).
    std::string name() const;

    // Loopback devices only: mixes the next `frames` frames, interleaved.
    std::vector<int16_t> render(int frames);

private:
    struct Handles;
    explicit OpenAlDevice(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
};

}  // namespace rt::openal
