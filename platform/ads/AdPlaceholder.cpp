#include "platform/ads/AdPlaceholder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/Text.h"

namespace rt::placeholder {
namespace {

const Color kBackdrop{0.08f, 0.08f, 0.1f, 0.94f};
const Color kMarkingColour{1.0f, 0.8f, 0.1f, 1.0f};
const Color kButtonColour{0.85f, 0.15f, 0.15f, 1.0f};
const Color kTextColour{1, 1, 1, 1};
// Drawn over the game's own UI, and taking the touches first, whatever scene comes later; a
// full-screen ad covers the banner too, as on a phone.
constexpr int kBannerOrder = 900;
constexpr int kFullScreenOrder = 1000;

// An object laid out between two anchor points of its parent (fractions of the parent's rectangle).
SceneObject& area(World& world, const std::string& name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax) {
    SceneObject& object = world.createObject(name, parent);
    auto& rect = object.addComponent<ScreenRect>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    return object;
}

Text& label(World& world, const std::string& name, SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax,
            const std::string& text, int fontSize, Color colour) {
    auto& widget = area(world, name, &parent, anchorMin, anchorMax).addComponent<Text>();
    widget.text = text;
    widget.fontSize = fontSize;
    widget.color = colour;
    return widget;
}

SceneObject& backdrop(World& world, const std::string& name, int sortingOrder, Vec2 anchorMin, Vec2 anchorMax) {
    SceneObject& root = area(world, name, nullptr, anchorMin, anchorMax);
    auto& canvas = root.addComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.overReservedEdges = true;  // the ads' own screens are the strips the game keeps clear
    root.addComponent<Panel>().color = kBackdrop;
    root.keepAcrossLoads();
    return root;
}

}  // namespace

FullScreen buildFullScreen(World& world, const std::string& standsFor, std::function<void()> onClose) {
    SceneObject& root = backdrop(world, kFullScreenName, kFullScreenOrder, {0, 0}, {1, 1});
    label(world, "Ad Placeholder Marking", root, {0.1f, 0.7f}, {0.9f, 0.85f}, kMarking, 48, kMarkingColour);
    label(world, "Ad Placeholder Kind", root, {0.1f, 0.6f}, {0.9f, 0.68f}, standsFor, 24, kTextColour);
    Text& countdown = label(world, kCountdownName, root, {0.1f, 0.5f}, {0.9f, 0.58f}, "", 28, kTextColour);
    SceneObject& close = area(world, kCloseButtonName, &root, {0.3f, 0.2f}, {0.7f, 0.45f});
    close.addComponent<Panel>().color = kButtonColour;
    close.addComponent<Button>().addListener(std::move(onClose));
    label(world, "Ad Placeholder Close Label", close, {0, 0}, {1, 1}, "Close", 56, kTextColour);
    return {root, countdown};
}

void showCountdown(Text& countdown, double secondsLeft) {
    countdown.text = "Closes in " + std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0) - 1e-6)));
}

SceneObject& buildBanner(World& world, const std::string& standsFor, AdPosition position) {
    // A strip a tenth of the screen high at its edge, as a phone's smart banner is.
    const bool top = position == AdPosition::Top;
    SceneObject& root = backdrop(world, kBannerName, kBannerOrder, {0, top ? 1 - kBannerHeight : 0.0f},
                                 {1, top ? 1.0f : kBannerHeight});
    label(world, "Ad Banner Placeholder Marking", root, {0.02f, 0}, {0.98f, 1},
          std::string(kMarking) + "  " + standsFor, 20, kMarkingColour);
    return root;
}

}  // namespace rt::placeholder
