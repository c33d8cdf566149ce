// The bike variants: the garage display that follows the bike on display and the ownership keys
// every frame, and the body and material of the chosen bike on the gameplay bike.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "screens/BikeOnScript.h"
#include "screens/CanvesController.h"
#include "vehicles/BodyChangeRunTime.h"
#include "vehicles/ChangeMeterialRunTime.h"

namespace {

using Lines = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// The garage display

struct DisplayCase {
    // Index from 0 to 2, written to CanvesController::BikeNo.
    int shown;
    // There is no flag for bike 0, so its button is expected in every case.
    bool ownsBikeOne, ownsBikeTwo;
    // GoogleTest finds this friend by argument type and uses it to name a failing case: {1, true,
    // false} prints as "bike 1 owns1".
    friend void PrintTo(const DisplayCase& c, std::ostream* os) {
        *os << "bike " << c.shown << (c.ownsBikeOne ? " owns1" : "") << (c.ownsBikeTwo ? " owns2" : "");
    }
};

// Builds a garage of eleven named parts and compares the names of those left on after a frame.
class GarageDisplay : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto& display = world->createObject("Bike Garage").addComponent<BikeOnScript>();
        for (int n = 0; n < 3; ++n) {
            // A bike, its button and its picture share one index across the three lists. The order
            // of creation here is also the order in which shownParts reports them.
            display.Bike.emplace_back(&part("Bike " + std::to_string(n)));
            display.Button.emplace_back(&part("Button " + std::to_string(n)));
            display.ButtonAccordingImage.emplace_back(&part("Image " + std::to_string(n)));
        }
        // This list is one entry shorter: index 0 is the mark of bike 1 and index 1 that of bike
        // 2. The marks start off while the other parts start on, so the display has to switch
        // parts both ways.
        for (int n = 1; n <= 2; ++n) display.Purchased.emplace_back(&part("Owned " + std::to_string(n), false));
    }
    rt::SceneObject& part(const std::string& name, bool on = true) {
        rt::SceneObject& o = world->createObject(name);
        o.setActive(on);
        parts.push_back(&o);
        return o;
    }
    // The key names run one ahead of the index: bike 1 is stored under "BikeNoTwo". False writes
    // nothing, so a call can add ownership but not take it away.
    void own(bool bikeOne, bool bikeTwo) {
        if (bikeOne) world->prefs().setString("BikeNoTwo", "TrueTwo");
        if (bikeTwo) world->prefs().setString("BikeNoThree", "TrueThree");
    }
    // The names of the parts switched on.
    std::vector<std::string> shownParts() const {
        std::vector<std::string> out;
        // Reads each part's own switch, in creation order.
        for (const auto* p : parts) {
            if (p->activeSelf()) out.push_back(p->name());
        }
        return out;
    }

    std::vector<rt::SceneObject*> parts;
};

class GarageDisplayTable : public GarageDisplay, public ::testing::WithParamInterface<DisplayCase> {};

// The net result the display must reach, whatever was on before.
TEST_P(GarageDisplayTable, ShowsTheBikeOnDisplayItsPictureItsButtonUntilOwnedAndOnlyItsOwnMark) {
    const DisplayCase& c = GetParam();
    own(c.ownsBikeOne, c.ownsBikeTwo);
    CanvesController::BikeNo = c.shown;
    const std::string n = std::to_string(c.shown);
    // Owning the other bike does not count: with bike 1 shown and only bike 2 owned this is false,
    // and "Button 1" is still expected.
    const bool ownsShown = (c.shown == 1 && c.ownsBikeOne) || (c.shown == 2 && c.ownsBikeTwo);
    // Filled in creation order, because comparing vectors also compares the order of their
    // elements.
    std::vector<std::string> expected{"Bike " + n};
    if (!ownsShown) expected.push_back("Button " + n);
    expected.push_back("Image " + n);
    if (ownsShown) expected.push_back("Owned " + n);
    Lines expectedLog;
    // The line appears twice because two frames run. Bike 0 or an unowned bike leaves the expected
    // log empty.
    if (c.shown == 1 && c.ownsBikeOne) expectedLog = {"1st Bike And Check", "1st Bike And Check"};
    if (c.shown == 2 && c.ownsBikeTwo) expectedLog = {"2nd Bike And Check", "2nd Bike And Check"};

    // The result is dropped on purpose, to keep lines from the set-up out of the comparison below.
    logLines();
    frames(2);  // one line per frame
    EXPECT_EQ(shownParts(), expected);
    EXPECT_EQ(logLines(), expectedLog);
}

// Three bikes times four ownership states give 12 cases, among them those where only the bike not
// on display is owned.
std::vector<DisplayCase> allDisplayCases() {
    std::vector<DisplayCase> out;
    for (int shown = 0; shown < 3; ++shown) {
        for (bool one : {false, true}) {
            for (bool two : {false, true}) out.push_back({shown, one, two});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Bikes, GarageDisplayTable, ::testing::ValuesIn(allDisplayCases()));

// Both bikes are owned throughout, so only the index changes. Each step must also switch off the
// parts of the bike before, and the button comes back for bike 0.
TEST_F(GarageDisplay, FollowsTheBikeOnDisplayAndAPurchaseAtOnce) {
    own(true, true);
    CanvesController::BikeNo = 2;
    frames(1);
    EXPECT_EQ(shownParts(), (std::vector<std::string>{"Bike 2", "Image 2", "Owned 2"}));
    CanvesController::BikeNo = 1;
    frames(1);
    EXPECT_EQ(shownParts(), (std::vector<std::string>{"Bike 1", "Image 1", "Owned 1"}));
    CanvesController::BikeNo = 0;
    frames(1);
    EXPECT_EQ(shownParts(), (std::vector<std::string>{"Bike 0", "Button 0", "Image 0"}));
}

// The index stays at 2 while the key is written, so a display that read ownership only at the
// start or on a change of bike would fail.
TEST_F(GarageDisplay, APurchaseShowsInTheNextFrame) {
    CanvesController::BikeNo = 2;
    frames(1);
    EXPECT_EQ(shownParts(), (std::vector<std::string>{"Bike 2", "Button 2", "Image 2"}));
    own(false, true);
    frames(1);
    EXPECT_EQ(shownParts(), (std::vector<std::string>{"Bike 2", "Image 2", "Owned 2"}));
}

// ---------------------------------------------------------------------------------------------
// The gameplay bike: body variant and material of the chosen bike

struct ChoiceCase {
    // An optional keeps a key that was never written apart from a stored 0, though both lead to
    // bike 0.
    std::optional<int> stored;  // "BikeIs"; none: never written
    int expectedBike;           // -1: the scene's own bodies and material stay
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) {
        *os << (c.stored ? "BikeIs " + std::to_string(*c.stored) : std::string("no BikeIs"));
    }
};

class ChosenBike : public TestWorld, public ::testing::WithParamInterface<ChoiceCase> {};

// Nothing is owned in any case: the choice is applied whether or not the bike was bought.
TEST_P(ChosenBike, SwitchesOnItsBodyAndGivesTheRendererItsSharedMaterial) {
    const ChoiceCase& c = GetParam();
    // Stored before the components are added, so the choice is there when they first run.
    if (c.stored) world->prefs().setInt("BikeIs", *c.stored);
    rt::SceneObject& bike = world->createObject("Bike");
    auto& bodies = bike.addComponent<BodyChangeRunTime>();
    std::vector<rt::SceneObject*> body;
    for (int n = 0; n < 3; ++n) {
        body.push_back(&world->createObject("Body " + std::to_string(n), &bike));
        bodies.body.emplace_back(body.back());
    }
    rt::SceneObject& paintwork = world->createObject("Paintwork", &bike);
    auto& renderer = paintwork.addComponent<rt::Renderer>();
    const auto own = std::make_shared<rt::Material>("own");
    renderer.material = own;
    // Starts disabled so that the later check proves the renderer was switched on, which is
    // expected even when no bike matches.
    renderer.setEnabled(false);
    auto& paint = paintwork.addComponent<ChangeMeterialRunTime>();
    for (int n = 0; n < 3; ++n) paint.mats.push_back(std::make_shared<rt::Material>("bike " + std::to_string(n)));

    frames(1);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE("body " + std::to_string(n));
        // The bodies are created switched on, so an index outside the list leaves all three on,
        // while a stored 1 leaves only the middle one.
        EXPECT_EQ(body[n]->activeSelf(), c.expectedBike < 0 || n == c.expectedBike);
    }
    EXPECT_EQ(paint.Rend.get(), &renderer);
    EXPECT_TRUE(renderer.enabled());
    // Shared pointers compare by address, so an equal copy of the material would fail. The test
    // for a negative value comes first, so mats is never indexed with -1.
    EXPECT_EQ(renderer.material, c.expectedBike < 0 ? own : paint.mats[c.expectedBike]);
}

// The values 3 and -1 lie just outside the three bikes on either side.
INSTANTIATE_TEST_SUITE_P(Bikes, ChosenBike,
                         ::testing::Values(ChoiceCase{std::nullopt, 0}, ChoiceCase{0, 0}, ChoiceCase{1, 1},
                                           ChoiceCase{2, 2}, ChoiceCase{3, -1}, ChoiceCase{-1, -1}));

}  // namespace
