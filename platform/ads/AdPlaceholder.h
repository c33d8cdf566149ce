#pragma once
// The screens of the offline ads, built from the plain UI widgets (Panel, Text, Button, laid out
// by ScreenRect) on objects that survive scene loads, drawn over the game by the window build.
#include <functional>
#include <string>

#include "platform/ads/AdsSdk.h"

namespace rt {

class World;
class SceneObject;
class Text;

namespace placeholder {

inline constexpr const char* kFullScreenName = "Ad Placeholder";
inline constexpr const char* kCloseButtonName = "Ad Placeholder Close";
inline constexpr const char* kBannerName = "Ad Banner Placeholder";
inline constexpr const char* kCountdownName = "Ad Placeholder Countdown";
inline constexpr const char* kMarking = "Advertisement (placeholder)";
// A banner strip's share of the screen's height, as a phone's smart banner takes.
inline constexpr float kBannerHeight = 0.1f;

struct FullScreen {
    SceneObject& root;
    Text& countdown;
};

// A full-screen ad: a dark panel over everything, the marking, a line saying what it stands
// for, the seconds until it closes by itself and a big "Close" button that runs `onClose`.
FullScreen buildFullScreen(World& world, const std::string& standsFor, std::function<void()> onClose);
// Shows the whole seconds left, rounded up ("Closes in 3").
void showCountdown(Text& countdown, double secondsLeft);
// A strip across the top or bottom edge of the screen with the marking and what it stands for.
SceneObject& buildBanner(World& world, const std::string& standsFor, AdPosition position);

}  // namespace placeholder
}  // namespace rt
