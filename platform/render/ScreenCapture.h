#pragma once
// Screenshots. The renderer that draws the screen offers its last frame here; without one (the
// headless build) a screenshot is a blank frame of the screen size, so scripts run unchanged.
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// 24-bit RGB pixels, rows from the top.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual FrameImage readFrame() const = 0;
};

// At most one source at a time, as one world runs at a time; null unregisters.
void setScreenFrameSource(const FrameSource* source);

// The last drawn frame as a 24-bit RGB PNG, replacing any file of that name; false when the file
// cannot be written.
bool captureScreenshot(const std::string& pngPath);

}  // namespace rt
