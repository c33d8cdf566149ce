/*
 * Opens an OpenAL device, either the default one or a loopback device, and makes a context current
 * on it. Both ways of opening fill a Handles and pass through startContext, and an OpenAlDevice is
 * built only once that has worked. The destructor can therefore count on having both a device and
 * a context. Rendering into memory works only on the loopback kind, which is known by its render
 * function being set.
 */
#include "platform/audio/openal/OpenAlDevice.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace rt::openal {

// Plain pointers with no destructor: dropping a Handles closes nothing, so until an OpenAlDevice
// owns it each failing path has to deal with the device itself.
struct OpenAlDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int channels = 0;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set on loopback devices
};

namespace {

template <class Function>
Function procedure(ALCdevice* device, const char* name) {
    return reinterpret_cast<Function>(alcGetProcAddress(device, name));
}

// Takes ownership of an opened device; closes it again when no context can be made current.
bool startContext(ALCdevice* device, const ALCint* attributes, ALCcontext*& context, std::string* error) {
    context = alcCreateContext(device, attributes);
    if (context && alcMakeContextCurrent(context)) return true;
    // The error is read while the device is still open, since it is kept per device.
    if (error) *error = "cannot start an OpenAL context (error " + std::to_string(alcGetError(device)) + ")";
    // Reached with a context when it was created but could not be made current. It has to go
    // before its device is closed.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
}

// Standard error goes nowhere while it lives: the sound libraries report every back end they try
// and fail to open there, which is nothing a player needs to read (the choice is logged once).
class QuietStandardError {
public:
    QuietStandardError() {
        // Writes out what is already buffered while standard error still points to its real
        // target.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY);
        // Redirects only when the old target was saved, as it could not be restored otherwise.
        // Descriptor 2 then refers to /dev/null by itself, so the extra descriptor can be closed.
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    ~QuietStandardError() {
        // Text buffered during the quiet time must leave before the real target returns, or it
        // would show up there.
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

OpenAlDevice::OpenAlDevice(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

OpenAlDevice::~OpenAlDevice() {
    // The order matters: a context should not be current when it is destroyed, and a device cannot
    // be closed while it still has contexts.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(handles_->context);
    alcCloseDevice(handles_->device);
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openDefault(std::string* error) {
    auto handles = std::make_unique<Handles>();
    {
        // The inner block ends the silence right after the open call, so later messages reach
        // standard error again.
        const QuietStandardError quiet;
        handles->device = alcOpenDevice(nullptr);
    }
    if (!handles->device) {
        if (error) *error = "no OpenAL device opens (headless runs need ALSOFT_DRIVERS=null)";
        return nullptr;
    }
    // On failure startContext has already closed the device, so returning is enough.
    if (!startContext(handles->device, nullptr, handles->context, error)) return nullptr;
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(handles)));
}

std::string OpenAlDevice::name() const {
    const ALCchar* name = alcGetString(handles_->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(int sampleRate, int channels, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("ALC_SOFT_loopback is not available");
    // Extension functions are looked up at run time with no device, because the first of them is
    // what opens one.
    const auto open = procedure<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    const auto supported = procedure<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
    auto handles = std::make_unique<Handles>();
    handles->channels = channels;
    handles->renderSamples = procedure<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
    handles->device = open ? open(nullptr) : nullptr;
    if (!handles->device || !supported || !handles->renderSamples) return fail("cannot open a loopback device");
    const ALCenum layout = channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
    if (!supported(handles->device, sampleRate, layout, ALC_SHORT_SOFT)) {
        alcCloseDevice(handles->device);
        return fail("the loopback device cannot render 16-bit at " + std::to_string(sampleRate) + " Hz");
    }
    // Pairs of a name and its value, ended by a single 0. They fix the mix to the format just
    // checked, which render() relies on for its sample type.
    const ALCint attributes[] = {ALC_FREQUENCY,  sampleRate, ALC_FORMAT_CHANNELS_SOFT, layout, ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT, 0};
    if (!startContext(handles->device, attributes, handles->context, error)) return nullptr;
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(handles)));
}

std::vector<int16_t> OpenAlDevice::render(int frames) {
    if (!handles_->renderSamples) return {};
    // One sample per channel in each frame: 480 stereo frames make 960 values.
    std::vector<int16_t> samples(static_cast<size_t>(frames) * handles_->channels);
    handles_->renderSamples(handles_->device, samples.data(), frames);
    return samples;
}

}  // namespace rt::openal
