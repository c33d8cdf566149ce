// The game manager as the one instance of the run: found in the scene, created on demand, or
// removed when a later scene brings a second one; and its balance, record and settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "persistence/GameManager.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// Asks for the manager from its awake: placed before a manager in a scene file, the access comes
// before that manager has woken.
class GmEarlyAccess : public rt::Component {
public:
    // Keeps what the early access returned, so that a test can compare it with the scene's manager
    // after loading.
    rt::Ref<GameManager> seen;
    void awake() override { seen = GameManager::Instance(); }
    static void describe(rt::ClassBuilder<GmEarlyAccess>&) {}
};
RT_REGISTER_COMPONENT(GmEarlyAccess)

// A saved game from which a key can be wiped, as if it had never been written.
class WipeableStore final : public rt::PreferenceStore {
public:
    // Only marks the key as hidden; the value stays in the inner store, and the next set of that
    // key lifts the mark.
    void wipe(const std::string& key) { wiped_.insert(key); }

    int32_t getInt(const std::string& key, int32_t fallback) const override {
        // A wiped key gives back the caller's fallback, exactly as a key that was never stored
        // would.
        return wiped_.contains(key) ? fallback : inner_->getInt(key, fallback);
    }
    float getFloat(const std::string& key, float fallback) const override {
        return wiped_.contains(key) ? fallback : inner_->getFloat(key, fallback);
    }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return wiped_.contains(key) ? fallback : inner_->getString(key, fallback);
    }
    bool hasKey(const std::string& key) const override { return !wiped_.contains(key) && inner_->hasKey(key); }
    void setInt(const std::string& key, int32_t value) override {
        // The mark has to go along with the write, or the new value would stay hidden behind the
        // fallback.
        wiped_.erase(key);
        inner_->setInt(key, value);
    }
    void setFloat(const std::string& key, float value) override {
        wiped_.erase(key);
        inner_->setFloat(key, value);
    }
    void setString(const std::string& key, const std::string& value) override {
        wiped_.erase(key);
        inner_->setString(key, value);
    }
    void flush() override { inner_->flush(); }
    void endFrame() override { inner_->endFrame(); }

private:
    std::unique_ptr<rt::PreferenceStore> inner_ = rt::makeMemoryStore();
    std::set<std::string> wiped_;
};

// These texts are compared with whole log lines, so any change of wording, even the double space
// in the next one, fails the tests.
const std::string kCreatedLine =
    "[Singleton] An instance of GameManager is needed in the scene, so '(singleton) GameManager' was created to "
    "survive scene loads.";
const std::string kTooManyLine =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
    "might fix it.";
// Both prefixes are completed with the name of the object that holds the instance.
const std::string kUsingPrefix = "[Singleton] Using instance already created: ";
const std::string kDuplicatePrefix = "[Singleton] _instance != this: ";

class GameManagerSingleton : public TestWorld {
protected:
    std::vector<GameManager*> managers() const { return world->findObjectsOfType<GameManager>(true); }

    GameManager* managerOn(const std::string& objectName) const {
        for (GameManager* m : managers()) {
            // A manager already on its way out is passed over, so a duplicate that is removing
            // itself is not taken for the live one. Null means that no live manager sits on such
            // an object.
            if (m->object().name() == objectName && !m->isDestroying()) return m;
        }
        return nullptr;
    }

    GmEarlyAccess* earlyAccess() const { return world->findObjectOfType<GmEarlyAccess>(); }

    // Counts lines equal to the text as a whole; a line that merely contains it does not count.
    static long countOf(const std::vector<std::string>& lines, const std::string& text) {
        return std::count(lines.begin(), lines.end(), text);
    }
};

TEST_F(GameManagerSingleton, FirstAccessCreatesOneHolderThatSurvivesLoads) {
    // Stored before the first access, because creating the manager loads both the balance and the
    // record from this key.
    world->prefs().setInt(keys::Points, 120);
    ASSERT_TRUE(world->loadSceneNow("gm_empty"));
    logLines();

    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "(singleton) GameManager");
    EXPECT_TRUE(first->object().survivesLoads());
    EXPECT_EQ(first->Coins(), 120);
    EXPECT_EQ(first->TotalPoints(), 120);
    EXPECT_EQ(logLines(), std::vector<std::string>{kCreatedLine});

    EXPECT_EQ(GameManager::Instance(), first);
    ASSERT_TRUE(world->loadSceneNow("gm_empty"));
    // Gives a manager that was wrongly created a chance to show up, and a pending destruction time
    // to finish.
    frames(2);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(managers(), std::vector<GameManager*>{first});
    EXPECT_NE(world->find("(singleton) GameManager"), nullptr);
    // The log was emptied after the first access, so this covers the later accesses and the
    // reload: none of them may log.
    EXPECT_EQ(logLines(), std::vector<std::string>{});
}

TEST_F(GameManagerSingleton, AManagerInTheSceneIsTheInstanceAfterItsWake) {
    world->prefs().setInt(keys::Points, 80);
    ASSERT_TRUE(world->loadSceneNow("gm_one"));
    GameManager* inScene = managerOn("Game Manager");
    ASSERT_NE(inScene, nullptr);
    EXPECT_EQ(inScene->Coins(), 80) << "its wake loads the balance";
    // Drops what loading the scene logged, so the empty log below speaks for the access alone.
    logLines();

    EXPECT_EQ(GameManager::Instance(), inScene);
    EXPECT_EQ(managers().size(), 1u);
    EXPECT_EQ(logLines(), std::vector<std::string>{});
}

TEST_F(GameManagerSingleton, AnAccessBeforeTheManagerWokeFindsIt) {
    world->prefs().setInt(keys::Points, 33);
    ASSERT_TRUE(world->loadSceneNow("gm_early"));
    GameManager* inScene = managerOn("Game Manager");
    ASSERT_NE(inScene, nullptr);
    ASSERT_NE(earlyAccess(), nullptr);

    EXPECT_EQ(earlyAccess()->seen.get(), inScene);
    const auto lines = logLines();
    // The early access finds the manager by searching the scene and says so, in place of creating
    // a holder of its own.
    EXPECT_EQ(countOf(lines, kUsingPrefix + "Game Manager"), 1);
    EXPECT_EQ(countOf(lines, kCreatedLine), 0);
    EXPECT_EQ(managers().size(), 1u);
    EXPECT_EQ(inScene->Coins(), 33) << "the manager still loads the balance when it wakes";
    EXPECT_EQ(GameManager::Instance(), inScene);
}

TEST_F(GameManagerSingleton, TwoManagersSearchedBeforeEitherWokeLogAnErrorAndGiveTheFirst) {
    ASSERT_TRUE(world->loadSceneNow("gm_two"));
    GameManager* first = managerOn("Manager A");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(earlyAccess(), nullptr);

    // Neither manager had woken at the time of the access, so the search met both; it reports the
    // error and still hands back the first.
    EXPECT_EQ(earlyAccess()->seen.get(), first);
    int errors = 0;
    // Reads the raw log because the level matters here as well as the text.
    for (const auto& line : rt::Log::take()) {
        if (line.level == rt::LogLevel::Error && line.text == kTooManyLine) ++errors;
    }
    EXPECT_EQ(errors, 1);
}

TEST_F(GameManagerSingleton, ALaterSceneManagerRemovesItselfAndLeavesTheSurvivorAsItWas) {
    struct Case {
        const char* label;
        const char* firstScene;  // null: the survivor is made by the first access
    };
    for (const Case& c : {Case{"survivor made on access", nullptr}, Case{"survivor from a scene", "gm_one"}}) {
        SCOPED_TRACE(c.label);
        // A fresh world for each case, so that the survivor of the previous one is not still
        // around.
        world = makeWorld();
        if (c.firstScene) {
            ASSERT_TRUE(world->loadSceneNow(c.firstScene));
        }
        // Without a first scene this access creates the manager; with one it returns the manager
        // that the scene brought.
        GameManager* survivor = GameManager::Instance();
        ASSERT_NE(survivor, nullptr);
        survivor->_Volume = 0.25f;
        survivor->setCoins(70);
        // Must come after setCoins, which writes 70 under the same key. Stored and held balance
        // now differ, so a reload of either kind can be told apart.
        world->prefs().setInt(keys::Points, 5);  // a duplicate that loaded it would show 5
        logLines();

        ASSERT_TRUE(world->loadSceneNow("gm_one"));
        EXPECT_EQ(countOf(logLines(), kDuplicatePrefix + survivor->object().name()), 1);
        // The duplicate has only asked to be destroyed; the frame carries it out before the
        // objects are counted.
        frames(1);

        EXPECT_EQ(managers(), std::vector<GameManager*>{survivor});
        EXPECT_EQ(world->liveObjectCount(), 1u) << "the duplicate's object is gone";
        EXPECT_EQ(GameManager::Instance(), survivor);
        EXPECT_FLOAT_EQ(survivor->_Volume, 0.25f);
        EXPECT_EQ(survivor->Coins(), 70);
    }
}

// --- balance, record and settings ---

TEST_F(GameManagerSingleton, SetCoinsStoresTheBalanceUnderPoints) {
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->setCoins(350);
    // The fallback of -1 tells a missing key apart from a stored balance.
    EXPECT_EQ(world->prefs().getInt(keys::Points, -1), 350);
    manager->LoadPoints_Coins();
    EXPECT_EQ(manager->Coins(), 350);
}

TEST_F(GameManagerSingleton, ARecordIsSavedOnlyWhenBeatenAndTheSaveHoldsTheBalance) {
    world->prefs().setInt(keys::Points, 10);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->TotalPoints(), 10);
    ASSERT_EQ(manager->Coins(), 10);
    // Written behind the manager's back: it still holds 10, so the key reads 99 until the manager
    // saves and 10 afterwards.
    world->prefs().setInt(keys::Points, 99);  // shows whether anything was saved since

    manager->setPoints(10);
    EXPECT_EQ(manager->Points(), 10);
    EXPECT_EQ(manager->TotalPoints(), 10);
    EXPECT_EQ(world->prefs().getInt(keys::Points, -1), 99) << "matching the record saves nothing";

    manager->setPoints(11);
    EXPECT_EQ(manager->Points(), 11);
    EXPECT_EQ(manager->TotalPoints(), 11);
    // 11 beats the record of 10 and triggers the save, but what lands under the key is the
    // balance, still 10.
    EXPECT_EQ(world->prefs().getInt(keys::Points, -1), 10) << "the save writes the balance, not the record";
}

TEST_F(GameManagerSingleton, VolumeAndRestartReadTheSavedGameOnEveryRead) {
    // Member pointers let one loop run the same checks on both settings: the getter, the setter
    // and the field behind them.
    struct Setting {
        const char* key;
        float (GameManager::*read)();
        void (GameManager::*write)(float);
        float GameManager::*field;
    };
    const Setting settings[] = {
        {keys::SoundVolume, &GameManager::Volume, &GameManager::setVolume, &GameManager::_Volume},
        {keys::Restart, &GameManager::Restart, &GameManager::setRestart, &GameManager::_Restart},
    };
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.key);
        // A value that is neither stored nor the default, so the checks below show that the read
        // replaces the field and does not just return it.
        manager->*s.field = 0.3f;
        EXPECT_FLOAT_EQ((manager->*s.read)(), 1.0f) << "nothing stored";
        EXPECT_FLOAT_EQ(manager->*s.field, 1.0f);

        // Stored without telling the manager: a getter that kept its earlier answer would still
        // say 1.0.
        world->prefs().setFloat(s.key, 0.4f);
        EXPECT_FLOAT_EQ((manager->*s.read)(), 0.4f);
        EXPECT_FLOAT_EQ(manager->*s.field, 0.4f);

        (manager->*s.write)(0.6f);
        EXPECT_FLOAT_EQ(world->prefs().getFloat(s.key, -1.0f), 0.6f);
    }
}

TEST_F(GameManagerSingleton, LoadingWithNothingStoredKeepsTheBalanceInMemory) {
    auto store = std::make_unique<WipeableStore>();
    // The reference stays valid after the move below, since only the ownership of the store
    // changes hands, not its address.
    WipeableStore& saved = *store;
    // Has to be stored before the manager exists, as its first load is what brings the 55 into
    // memory.
    saved.setInt(keys::Points, 55);
    world = makeWorld(std::move(store));
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->Coins(), 55);

    saved.wipe(keys::Points);
    manager->LoadPoints_Coins();
    // The load must fall back on the balance already held; a fallback of 0 would wipe out the
    // player's 55.
    EXPECT_EQ(manager->Coins(), 55);
}

}  // namespace
