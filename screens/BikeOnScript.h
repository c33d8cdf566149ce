#pragma once
// The bike garage display of the menu: every frame it shows the model, button and picture of the
// bike on display (CanvesController::BikeNo) and the owned marks of bikes 1 and 2.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class BikeOnScript : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> Bike;                  // per bike 0 to 2
    std::vector<rt::Ref<rt::SceneObject>> Button;                // per bike 0 to 2
    std::vector<rt::Ref<rt::SceneObject>> ButtonAccordingImage;  // per bike 0 to 2
    std::vector<rt::Ref<rt::SceneObject>> Purchased;             // [0] bike 1 owned, [1] bike 2 owned

    void update() override;

    static void describe(rt::ClassBuilder<BikeOnScript>& c);

private:
    void showOnly(int bike);
    void applyOwnership(bool ownsBikeOne, bool ownsBikeTwo);
    void markIfShownAndOwned(int bike, int shown, bool owned, const std::string& line);
};
