/*
 * Times frames through the world system hooks and paints the averages as lines of text. Each
 * sampleInput closes the frame before it into running sums and restarts the clock, and each
 * dispatchContacts records the time since that start. Once the sums cover enough time, endFrame
 * turns them into the shown averages, which lines and paint read. The constructor adds the overlay
 * to the world and the destructor removes it, so the world must outlive it.
 */
#include "platform/render/gl/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/World.h"
#include "platform/render/gl/UiPainter.h"

namespace rt::gl {
namespace {

constexpr float kAveragedSeconds = 0.5f;
constexpr int kTextPixels = 16;
constexpr float kMargin = 8;
constexpr float kPadding = 6;
constexpr Color kBacking{0, 0, 0, 0.6f};
constexpr Color kTextColour{1, 1, 1, 1};

std::string format(const char* pattern, double a, double b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

}  // namespace

DebugOverlay::DebugOverlay(World& world) : world_(world) { world_.addSystem(*this); }

DebugOverlay::~DebugOverlay() { world_.removeSystem(*this); }

void DebugOverlay::sampleInput() {
    // The first call has no earlier frame to close.
    if (started_) endFrame();
    started_ = true;
    fixedStepsStart_ = Clock::now();
    physicsSeconds_ = 0;
    steps_ = 0;
}

void DebugOverlay::dispatchContacts() {
    // Assigned, not added: the time runs from the start of the fixed steps, so the last dispatch
    // leaves the total. A frame without steps keeps 0.
    physicsSeconds_ = std::chrono::duration<float>(Clock::now() - fixedStepsStart_).count();
    ++steps_;
}

// The frame that just ended: its real length is the delta the world gives the next one.
void DebugOverlay::endFrame() {
    sums_.frameSeconds += world_.time().unscaledDeltaTime;
    sums_.physicsSeconds += physicsSeconds_;
    sums_.steps += static_cast<float>(steps_);
    ++framesSummed_;
    // Until something has been shown, the average is published at once instead of after half a
    // second.
    const bool firstFrames = shown_.frameSeconds == 0;
    if (sums_.frameSeconds < kAveragedSeconds && !firstFrames) return;
    // Frames of 0.06 s reach 0.54 s at the ninth, which then shows 60 ms.
    const auto n = static_cast<float>(framesSummed_);
    shown_ = {sums_.frameSeconds / n, sums_.physicsSeconds / n, sums_.steps / n};
    sums_ = {};
    framesSummed_ = 0;
}

std::vector<std::string> DebugOverlay::lines(int drawCalls) const {
    const float ms = frameMilliseconds();
    // The test avoids dividing by zero before the first average; 20 ms reads as 50 fps.
    return {format("frame %.2f ms (%.0f fps)", ms, ms > 0 ? 1000.0 / ms : 0.0),
            format("physics %.2f ms (%.1f steps)", physicsMilliseconds(), stepsPerFrame()),
            "draw calls " + std::to_string(drawCalls)};
}

void DebugOverlay::paint(UiPainter& painter, Vec2 screen, int drawCalls) const {
    const std::vector<std::string> text = lines(drawCalls);
    float width = 0;
    for (const std::string& line : text) width = std::max(width, painter.textWidth(line, kTextPixels));
    const float lineHeight = painter.lineHeight(kTextPixels);
    // Here y grows upwards, so the top edge is near screen.y and each line is placed by
    // subtracting.
    const Vec2 topLeft{kMargin, screen.y - kMargin};
    const Vec2 size{width + 2 * kPadding, lineHeight * static_cast<float>(text.size()) + 2 * kPadding};
    painter.fill({{topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}}, kBacking);
    for (size_t i = 0; i < text.size(); ++i) {
        const float top = topLeft.y - kPadding - lineHeight * static_cast<float>(i);
        const Rect line{{topLeft.x + kPadding, top - lineHeight}, {topLeft.x + kPadding + width + 1, top}};  // no wrap
        painter.text(text[i], kTextPixels, line, TextAnchor::UpperLeft, kTextColour);
    }
}

}  // namespace rt::gl
