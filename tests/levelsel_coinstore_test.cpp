// The level screen of the coin-store family: the levels "UnlockLevels" opens, the selection
// highlight, and the play, back and more-games buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levelsel_kit.h"
#include "persistence/SavedKeys.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LevelSelection.h"

namespace {

// Each test stores its preferences first, then calls load(), whose single frame lets the screen
// start from them, and then calls the screen's handlers directly. Results are read back from
// object state, preferences, audio events and the scene requests in the log. load() ends by
// emptying the audio events and the log, so later counts cover only what the test itself caused.
constexpr int kLevels = 4;  // in levelsel_coinstore
constexpr rt::Color kWhite{1, 1, 1, 1};
constexpr rt::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Records each address with the clicks played before it opened.
class ClickAwareOpener : public rt::AddressOpener {
public:
    explicit ClickAwareOpener(rt::World& world) : world_(world) {}
    void open(const std::string& address) override {
        int clicks = 0;
        // Counting inside the call captures the order: "after 1 click(s)" means the click sound
        // was already played when the address opened.
        for (const auto& e : world_.audio().events()) clicks += e.kind == rt::AudioEvent::Kind::OneShot;
        opened.push_back(address + " after " + std::to_string(clicks) + " click(s)");
    }
    std::vector<std::string> opened;

private:
    rt::World& world_;
};

class CoinStoreLevels : public LevelScreenTest {
protected:
    void load() {
        // ASSERT macros need a void function, so load() hands the screen over through the member
        // instead of returning it.
        ASSERT_TRUE(world->loadSceneNow("levelsel_coinstore"));
        frames(1);
        screen = world->findObjectOfType<LevelSelection>();
        ASSERT_NE(screen, nullptr);
        world->audio().clearEvents();
        logLines();
    }
    // Static fields outlive a world, so they are reset before the new one is made. The screen
    // pointer still refers to the previous world until load() runs again.
    void reload() {
        rt::StaticFields::resetAll();
        world = makeWorld();
    }
    // Levels counted from 1, as the screen counts them.
    bool lockShown(int level) const { return named("Lock" + std::to_string(level)).activeSelf(); }
    rt::Image& image(int level) const { return *named("Level" + std::to_string(level)).getComponent<rt::Image>(); }
    std::vector<int> openLevels() const {
        // Level 1 is taken as open and its lock is never looked up. With Lock2 and Lock3 off and
        // Lock4 on, the result is {1, 2, 3}.
        std::vector<int> open{1};
        for (int level = 2; level <= kLevels; ++level) {
            if (!lockShown(level)) open.push_back(level);
        }
        return open;
    }
    rt::PreferenceStore& prefs() { return world->prefs(); }

    LevelSelection* screen = nullptr;
};

TEST_F(CoinStoreLevels, TheStoredCountOpensTheFirstLevels) {
    const struct {
        int stored;
        int storedAfter;
        std::vector<int> open;
    } cases[] = {
        {0, 1, {1}},  // first run
        {1, 1, {1}},
        {3, 3, {1, 2, 3}},
        {9, 9, {1, 2, 3, 4}},  // more than there are buttons
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        reload();
        // A stored count of 0 leaves the key unwritten, so the first row covers a missing key,
        // which the screen then fills with 1.
        if (c.stored != 0) prefs().setInt(keys::UnlockLevels, c.stored);
        prefs().setInt(keys::coins, 250);
        load();
        // Only the number of opened levels is capped at the buttons: a stored 9 stays 9 while four
        // levels open.
        EXPECT_EQ(prefs().getInt(keys::UnlockLevels), c.storedAfter);
        EXPECT_EQ(openLevels(), c.open);
        EXPECT_EQ(named("TotalCoins").getComponent<rt::Text>()->text, "250");
        EXPECT_EQ(screen->lastno, 0) << "no level is selected on start";
    }
}

TEST_F(CoinStoreLevels, OnFirstRunOnlyLevelOneStartsAndItStartsAtOnce) {
    load();
    for (int locked : {0, 2, 4, 5}) {  // locked levels, and numbers with no button
        SCOPED_TRACE(locked);
        screen->OnLevelSelect(locked);
        frames(1);
        EXPECT_EQ(screen->lastno, 0);
        EXPECT_EQ(image(1).color, kWhite);
        EXPECT_EQ(image(2).color, kWhite);
        EXPECT_FALSE(named("Loading").activeSelf());
        EXPECT_EQ(clicks(), 0);
        EXPECT_TRUE(loadsAsked().empty());
    }
    EXPECT_EQ(prefs().getInt(keys::LeveNo), 0);

    screen->OnLevelSelect(1);
    // These checks run before another frame, so the highlight, the stored level, the overlay and
    // the sounds must come from the handler call itself.
    EXPECT_EQ(image(1).color, kGrey);
    EXPECT_EQ(prefs().getInt(keys::LeveNo), 1);
    EXPECT_TRUE(named("Loading").activeSelf());
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(audioEvents(rt::AudioEvent::Kind::Stop), 1) << "the menu music stops";
    frames(1);
    EXPECT_EQ(loadsAsked(), std::vector<std::string>{"Gameplay"}) << "in the same frame, with no delay";
}

TEST_F(CoinStoreLevels, ANewSelectionMovesTheHighlight) {
    prefs().setInt(keys::UnlockLevels, kLevels);
    load();
    // Red is neither the selected nor the cleared colour, so finding white afterwards proves that
    // the selection wrote to this button.
    image(1).color = rt::Color{1, 0, 0, 1};

    screen->OnLevelSelect(3);
    EXPECT_EQ(image(1).color, kWhite) << "with nothing selected the first button is cleared";
    EXPECT_EQ(image(3).color, kGrey);
    screen->OnLevelSelect(2);
    EXPECT_EQ(image(3).color, kWhite);
    EXPECT_EQ(image(2).color, kGrey);
    EXPECT_EQ(screen->lastno, 2);
    EXPECT_EQ(prefs().getInt(keys::LeveNo), 2);
}

TEST_F(CoinStoreLevels, PlayBackAndMoreGames) {
    load();
    auto opener = std::make_unique<ClickAwareOpener>(*world);
    // The reference is taken before ownership moves to the services, and stays valid while they
    // hold the opener.
    ClickAwareOpener& links = *opener;
    world->services().setAddressOpener(std::move(opener));

    screen->OnPlay();
    frames(1);
    EXPECT_EQ(clicks(), 0) << "play does nothing before a level is selected";
    EXPECT_TRUE(loadsAsked().empty());

    screen->OnMoreApps();
    const std::string search = world->services().settings().links.address("storeSearch");
    ASSERT_FALSE(search.empty());
    EXPECT_EQ(links.opened, std::vector<std::string>{search + " after 1 click(s)"});

    screen->OnBack();
    // Events have not been cleared since load(), so this is the more-games click plus the back
    // click.
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(named("Loading").activeSelf());
    frames(1);
    EXPECT_EQ(loadsAsked(), std::vector<std::string>{"VehicleSelection"});
}

}  // namespace
