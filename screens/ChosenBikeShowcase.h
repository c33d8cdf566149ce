#pragma once
// On the main menu's turntable: shows the bike chosen for play (the saved "BikeIs"), read every
// frame while the menu shows, so that a bike picked in the garage stands there on the way back.
// A value outside 0 to 2 shows the first bike, as the game rides it.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class ChosenBikeShowcase : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> Bikes;  // per bike 0 to 2

    void update() override;
    static void describe(rt::ClassBuilder<ChosenBikeShowcase>& c);

private:
    std::optional<int> shown_;
};
