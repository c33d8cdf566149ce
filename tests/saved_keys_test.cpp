// The saved game's keys on a first launch, and the class-wide state that outlives a scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "persistence/SavedKeys.h"
#include "platform/core/StaticFields.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using Json = nlohmann::json;

// The match is by text, not by pointer, so a key built at run time finds its entry too. Iterating
// by reference matters: the returned address is that of the table's own element, so it stays good
// after the call. An unlisted key gives nullptr, which callers must rule out before they
// dereference.
const keys::Default* defaultFor(const std::string& key) {
    for (const auto& entry : keys::defaults) {
        if (key == entry.key) return &entry;
    }
    return nullptr;
}

// Reads `entry` from `store` with the entry's own default; false when the default text does not
// parse as the entry's type.
bool readsDefault(const rt::PreferenceStore& store, const keys::Default& entry) {
    // The copy has to outlive the switch, because strtol and strtof leave `end` pointing into its
    // buffer and the checks read `*end` afterwards.
    const std::string text = entry.value;
    char* end = nullptr;
    switch (entry.type) {
    case keys::Type::Int: {
        const long value = std::strtol(text.c_str(), &end, 10);
        // Empty text needs its own test: strtol converts nothing and leaves `end` on the
        // terminator, so `*end` alone would accept it. Text such as "12x" stops at the x and
        // fails. The store gets the value narrowed to 32 bits while the comparison uses the long,
        // so where long has 64 bits, 3000000000 fails as well.
        return !text.empty() && *end == '\0' && store.getInt(entry.key, static_cast<int32_t>(value)) == value;
    }
    case keys::Type::Float: {
        const float value = std::strtof(text.c_str(), &end);
        // Exact float comparison is right here, since the store should hand back the very value it
        // was given as the default.
        return !text.empty() && *end == '\0' && store.getFloat(entry.key, value) == value;
    }
    case keys::Type::String: return store.getString(entry.key, text) == text;
    }
    // The switch has no default label, so an entry whose type is none of the three ends up here
    // and counts as unreadable.
    return false;
}

TEST(SavedKeysFirstLaunch, RequiredKeysHaveTheirFirstLaunchDefaults) {
    struct Expected {
        const char* key;
        keys::Type type;
        const char* value;
    };
    // This list is written out apart from keys::defaults, so changing a default in the table has
    // to be repeated here. Values are compared as text: "1" would not pass for "1.0".
    const Expected required[] = {
        {keys::unlockstatus, keys::Type::Int, "0"},        {keys::sound, keys::Type::Int, "1"},
        {keys::GiveReward, keys::Type::String, "notgive"}, {keys::SoundVolume, keys::Type::Float, "1.0"},
        {keys::Restart, keys::Type::Float, "1.0"},         {keys::game_play_sound_volume, keys::Type::Float, "1.0"},
        {keys::UnlockLevels, keys::Type::Int, "0"},
    };
    for (const auto& want : required) {
        SCOPED_TRACE(want.key);
        const keys::Default* entry = defaultFor(want.key);
        // The fatal form is needed because the next lines dereference the entry. It also ends the
        // test, so keys after a missing one are not looked at in that run.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->type, want.type);
        EXPECT_STREQ(entry->value, want.value);
    }
}

TEST(SavedKeysFirstLaunch, EveryTableEntryReadsItsDefaultFromAnEmptyStore) {
    const auto store = rt::makeMemoryStore();
    std::set<std::string> seen;
    for (const auto& entry : keys::defaults) {
        SCOPED_TRACE(entry.key);
        // insert reports false in `second` when the key is already in the set. A repeated key
        // would otherwise go unnoticed, since defaultFor stops at the first match.
        EXPECT_TRUE(seen.insert(entry.key).second) << "listed twice";
        // Nothing is written to this store, so the value readsDefault gets back can come only from
        // the default it passes in.
        EXPECT_FALSE(store->hasKey(entry.key));
        EXPECT_TRUE(readsDefault(*store, entry)) << "default \"" << entry.value << "\"";
    }
}

TEST(SavedKeysFirstLaunch, EveryVehicleReadsUnbought) {
    const auto store = rt::makeMemoryStore();
    // The literal is pinned first, so the loop below checks the actual text and not merely that
    // the constant agrees with itself.
    EXPECT_STREQ(keys::carDefault, "unbought");
    for (const int id : {0, 1, 7, 12}) {
        const std::string key = keys::car(id);
        EXPECT_EQ(key, "car" + std::to_string(id));
        EXPECT_EQ(store->getString(key, keys::carDefault), "unbought") << key;
    }
}

// --- cross-scene state ---

class CrossSceneState : public TestWorld {
protected:
    static Json read(const std::string& name) {
        const auto value = rt::StaticFields::get(name);
        EXPECT_TRUE(value.has_value()) << "no cross-scene field " << name;
        return value.value_or(Json("<missing>"));
    }
    // The assertion returns from this helper only. A test that calls it carries on with its next
    // line after a refused write, already marked as failed.
    static void write(const std::string& name, const Json& value) {
        std::string error;
        ASSERT_TRUE(rt::StaticFields::set(name, value, &error)) << name << ": " << error;
    }
};

struct FieldCase {
    const char* name;
    Json initial;
    Json changed;  // a value of the right type, other than the initial one
    // A value the field must refuse because of its JSON type, even where the number itself would
    // fit: 1.0 is refused by a field holding the integer 0.
    Json wrongType;
};

const std::vector<FieldCase>& plainFields() {
    static const std::vector<FieldCase> all = {
        {"CanvesController.ModeSelection", "", "Env02", 2},
        {"CanvesController.RandomFreeMode", 0, 2, "2"},
        {"CanvesController.BikeNo", 0, 1, 1.5},
        {"LevelSelectionNewWorking.LevelIs", 0, 7, true},
        {"LevelSelectionEnv01.LevelIsMonster", 0, 12, "12"},
        {"CoinAder.CoinAdding", 0, 35, 3.5},
        {"CanvesHandling.ForFree", false, true, 1},
        {"CanvesHandling.CountCheckPointClick", 0, 2, false},
        {"LevelFinishScrpt.ChangeAngle", false, true, "true"},
        {"BodyTrigger.finish", false, true, 0},
        {"BodyTriggerFail.finish", false, true, nullptr},
        {"TimerScript.timeLeft", 90.0f, 42.5f, "42.5"},
        {"TimerScript.ReturnFromUpdate", false, true, 1.0},
        {"SetOffAllAudio.AudioBool", false, true, "on"},
        {"Checkpoint.scoreAtLastPoint", 0, 1200, 12.5},
        {"Motorcycle_Controller.crash", false, true, 1},
        {"Motorcycle_Controller.crashed", false, true, "yes"},
        {"Motorcycle_Controller.isControllable", true, false, 0},
        {"Motorcycle_Controller.score", 0, 640, "640"},
        {"Motorcycle_Controller.flip", false, true, Json::array()},
        {"Material_Texture_Change.c", 0, 1, 1.0},
        {"Material_Texture_Change.u", 0, 1, true},
        {"Material_Texture_Change.v", 0, 1, "1"},
    };
    return all;
}

// These fields refer to scene objects and are set by object name, so they need a loaded scene and
// cannot share the table of plain values.
const char* const kObjectFields[] = {"Checkpoint.lastPoint", "Checkpoint.moto"};

TEST_F(CrossSceneState, EveryFieldStartsAtItsInitialValue) {
    for (const auto& field : plainFields()) {
        const Json value = read(field.name);
        EXPECT_EQ(value, field.initial) << field.name;
        // JSON equality treats 0 and 0.0 as equal, so the type is compared separately to tell an
        // integer field from a float one.
        EXPECT_EQ(value.type(), field.initial.type()) << field.name;
    }
    for (const char* name : kObjectFields) EXPECT_TRUE(read(name).is_null()) << name;
}

TEST_F(CrossSceneState, SetThenGetRoundTripsAndAWrongTypeIsRefused) {
    for (const auto& field : plainFields()) {
        SCOPED_TRACE(field.name);
        write(field.name, field.changed);
        EXPECT_EQ(read(field.name), field.changed);
        std::string error;
        EXPECT_FALSE(rt::StaticFields::set(field.name, field.wrongType, &error));
        EXPECT_FALSE(error.empty());
        // The refused write comes after a successful one, so this tells "left alone" apart from
        // "reset to the initial value".
        EXPECT_EQ(read(field.name), field.changed) << "a refused value must leave the field as it was";
    }
    for (const char* name : kObjectFields) {
        // The error pointer is null here: a caller that does not want the message may leave it
        // out.
        EXPECT_FALSE(rt::StaticFields::set(name, 5, nullptr)) << name;
    }
    EXPECT_FALSE(rt::StaticFields::set("CanvesController.NoSuchField", 1, nullptr));
}

TEST_F(CrossSceneState, ValuesSurviveASceneLoad) {
    ASSERT_TRUE(world->loadSceneNow("lvl_checkpoints"));
    // The writes happen with a scene already loaded, so the values have to cross the change to the
    // next scene.
    for (const auto& field : plainFields()) write(field.name, field.changed);
    ASSERT_TRUE(world->loadSceneNow("lvl_blank"));
    frames(2);
    for (const auto& field : plainFields()) EXPECT_EQ(read(field.name), field.changed) << field.name;
}

TEST_F(CrossSceneState, AnObjectFieldReadsNullOnceItsSceneIsUnloaded) {
    ASSERT_TRUE(world->loadSceneNow("lvl_checkpoints"));
    write("Checkpoint.lastPoint", "Checkpoint 2");
    write("Checkpoint.moto", "Checkpoint 1");
    EXPECT_EQ(read("Checkpoint.lastPoint"), "Checkpoint 2");
    EXPECT_EQ(read("Checkpoint.moto"), "Checkpoint 1");

    ASSERT_TRUE(world->loadSceneNow("lvl_blank"));
    // The field itself must still exist, as read() would report it otherwise. Only the reference
    // is gone, and it reads as null instead of the old object's name.
    for (const char* name : kObjectFields) EXPECT_TRUE(read(name).is_null()) << name;
}

}  // namespace
