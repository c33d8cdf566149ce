// The shipped scenes and templates hold everything their components look up: the objects found
// by name, the tags found or compared, the layers and resources, and an entry in every level
// array for every level index the menus can pick. Each missing thing fails on its own, naming
// the scene, the component and what is missing, so a scene author sees the whole list at once.
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

#include "TestWorld.h"
#include "platform/assets/SceneFile.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "screens/LevelScreenSteps.h"

namespace fs = std::filesystem;

namespace {

// The scenes the game loads by name; each must ship.
const std::vector<std::string> kGameScenes = {
    "MainMenu",         "CarStuntGame",   "GamePlay", "Vehical SelectionExport",
    "VehicleSelection", "Levelselection", "Gameplay"};

// Levels of "GamePlay": its countdown table gives a time to the indices 0 to 20.
constexpr int kVehicleLevels = 21;
// "Random" in "CarStuntGame" draws a level index from 0 to 9, free roam a layout from 0 to 2.
constexpr int kRandomLevels = 10;
constexpr int kFreeLayouts = 3;

// An object found by name ("parent/child" for a child found under a named object), with the
// component the finder reads from it, if any.
struct NamedObject {
    std::string path;
    std::string component;
};

enum class ResourceKind { Template, Sound };
struct Resource {
    std::string path;
    ResourceKind kind;
};

// When a component looks its objects up by name: those found on start must be active then.
enum class When { Start, Later };

// What a component of a class needs of the scene it runs in.
struct Lookups {
    std::string cls;
    When when;
    std::vector<NamedObject> names = {};
    std::vector<std::string> tags = {};  // found by tag, or compared on contact where nothing works without one
    std::vector<std::string> layers = {};
    std::vector<Resource> resources = {};
};

const std::vector<Lookups>& lookupTable() {
    static const std::vector<Lookups> table = {
        {"BodyTrigger",
         When::Start,
         {{"TouchControlsCanvas", ""},
          {"Rinkord Ragdoll", ""},
          {"GamePlayPanel", ""},
          {"LevelFail", ""},
          {"CheckPointBtn", ""},
          {"win text", "Text"},
          {"crash text", "Text"}},
         {"Wheels", "Finish"}},
        {"BodyTriggerFail", When::Start, {}, {"Wheels", "Finish"}},
        {"LevelFinishScrpt",
         When::Start,
         {{"body", "RigidBody"}, {"GamePlayPanel", ""}, {"TouchControlsCanvas", ""}, {"CelbOne", ""}, {"CelbTwo", ""}},
         {"Player", "CoinCollecter"}},
        {"CanvesHandling", When::Start, {{"vediomessage", ""}, {"TouchControlsCanvas", ""}}},
        {"TimeCounter", When::Later, {{"All Audio Sources", ""}}},
        {"Motorcycle_Controller",
         When::Start,
         {{"mobile buttons/throttle", "ScreenRect"},
          {"mobile buttons/brake", "ScreenRect"},
          {"mobile buttons/left", "ScreenRect"},
          {"mobile buttons/right", "ScreenRect"}},
         {"Ground"},
         {"Motorcycle", "Ragdoll"}},
        {"DragCamera", When::Later, {{"Camera-4-Orbit", "CameraMove"}}},
        {"PositionScript", When::Later, {{"body", "RigidBody"}}},
        {"SmoothFollow", When::Later, {}, {"Body"}},
        {"CalCulateDis", When::Later, {}, {"Finish", "StartPos", "Body"}},
        {"DestroyCoin", When::Later, {}, {"CoinCollecter"}},
        {"Checkpoint", When::Later, {}, {"Player"}},
        {"onTriggerClappingPlay", When::Start, {}, {"Flayer", "Clapping"}, {}, {{"Fireworks", ResourceKind::Template}}},
        // These compare the touching object's name on contact: the bike's front wheel must carry it.
        {"ActiveRigid", When::Later, {{"front wheel", ""}}},
        {"KinimaticRigFalse", When::Later, {{"front wheel", ""}}},
        {"TimerScript", When::Start, {}, {"TensecAudio"}},
        {"ButtonSound", When::Start, {}, {"ButtonSoundObject"}, {}, {{"SoundFolder/Click", ResourceKind::Sound}}},
    };
    return table;
}

// The level indices the menus can pick, by the scene that plays them.
struct LevelIndices {
    std::set<int> stunt;    // "CarStuntGame" levels
    std::set<int> vehicle;  // "GamePlay" levels
    std::set<int> free;     // free-roam layouts
};

std::set<int> range(int count) {
    std::set<int> out;
    for (int i = 0; i < count; ++i) out.insert(i);
    return out;
}

// An editor array and the indices that must have an entry in it.
struct LevelArray {
    std::string cls;
    std::string field;
    std::set<int> LevelIndices::*indices = nullptr;  // null: the fixed count below
    int fixedCount = 0;
};

const std::vector<LevelArray>& levelArrayTable() {
    static const std::vector<LevelArray> table = {
        {"LevelManager", "levels", &LevelIndices::stunt},
        {"LevelManager", "positionsCar", &LevelIndices::stunt},
        {"LevelManager", "modes", nullptr, 2},
        {"LevelManager", "enviornmentHandling", nullptr, 3},
        {"LevelManager", "skyBoxForUse", nullptr, 3},
        {"OpenHurdelsLevel", "levels", &LevelIndices::stunt},
        {"OffMainCamForSometime", "CutSceneCam", &LevelIndices::stunt},
        {"levelManager", "Levels", &LevelIndices::vehicle},
        {"FreeModeRandomLevel", "OnLevelFree", &LevelIndices::free},
        {"Material_Texture_Change", "t", nullptr, 2},
        {"BikeOnScript", "Bike", nullptr, 3},
        {"BikeOnScript", "Button", nullptr, 3},
        {"BikeOnScript", "ButtonAccordingImage", nullptr, 3},
        {"BikeOnScript", "Purchased", nullptr, 2},
    };
    return table;
}

std::string className(const rt::Component& c) {
    const rt::ClassInfo* info = rt::ClassRegistry::find(std::type_index(typeid(c)));
    return info ? info->name : "";
}

bool live(const rt::SceneObject& o) { return !o.isDestroying(); }

// Components of the loaded world by class name, inactive objects included (levels wait switched off).
std::map<std::string, std::vector<const rt::Component*>> componentsByClass(const rt::World& world) {
    std::map<std::string, std::vector<const rt::Component*>> out;
    for (const auto& o : world.objects()) {
        if (!live(*o)) continue;
        for (const auto& c : o->components()) out[className(*c)].push_back(c.get());
    }
    return out;
}

const rt::SceneObject* objectNamed(const rt::World& world, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& o : world.objects()) {
        if (!live(*o) || o->name() != head) continue;
        if (slash == std::string::npos) return o.get();
        if (rt::Transform* child = o->transform().find(path.substr(slash + 1))) return &child->object();
    }
    return nullptr;
}

bool hasComponent(const rt::SceneObject& o, const std::string& cls) {
    const rt::ClassInfo* info = rt::ClassRegistry::find(cls);
    return info && std::any_of(o.components().begin(), o.components().end(),
                               [&](const auto& c) { return info->isInstance(*c); });
}

bool anyObject(const rt::World& world, const std::function<bool(const rt::SceneObject&)>& test) {
    return std::any_of(world.objects().begin(), world.objects().end(),
                       [&](const auto& o) { return live(*o) && test(*o); });
}

bool resourceLoads(rt::World& world, const Resource& r) {
    std::string error;
    const std::string path = "resources/" + r.path;
    return r.kind == ResourceKind::Template ? world.assets().get<rt::Template>(path, &error) != nullptr
                                            : world.assets().get<rt::AudioClip>(path, &error) != nullptr;
}

// Every lookup of every component in the loaded world that finds nothing, one line each.
std::vector<std::string> missingLookups(rt::World& world) {
    std::vector<std::string> missing;
    const auto present = componentsByClass(world);
    for (const Lookups& row : lookupTable()) {
        if (!present.contains(row.cls)) continue;
        const std::string who = row.cls + " looks up ";
        const bool startsNow = row.when == When::Start &&
                               std::any_of(present.at(row.cls).begin(), present.at(row.cls).end(),
                                           [](const rt::Component* c) { return c->object().activeInHierarchy(); });
        for (const NamedObject& n : row.names) {
            const rt::SceneObject* o = objectNamed(world, n.path);
            const std::string head = n.path.substr(0, n.path.find('/'));
            if (!o) {
                missing.push_back(who + "the object \"" + n.path + "\": there is none");
            } else if (!n.component.empty() && !hasComponent(*o, n.component)) {
                missing.push_back(who + "the object \"" + n.path + "\": it has no " + n.component);
            } else if (startsNow && !anyObject(world, [&](const rt::SceneObject& x) {
                           return x.name() == head && x.activeInHierarchy();
                       })) {
                missing.push_back(who + "the object \"" + head + "\" on start, but it is inactive then");
            }
        }
        for (const std::string& tag : row.tags) {
            if (!anyObject(world, [&](const rt::SceneObject& o) { return o.compareTag(tag); }))
                missing.push_back(who + "the tag \"" + tag + "\": no object carries it");
        }
        for (const std::string& layer : row.layers) {
            const int number = world.project().layer(layer);
            if (number < 0) {
                missing.push_back(who + "the layer \"" + layer + "\": project.json does not declare it");
            } else if (!anyObject(world, [&](const rt::SceneObject& o) { return o.layer() == number; })) {
                missing.push_back(who + "the layer \"" + layer + "\": no object is on it");
            }
        }
        for (const Resource& r : row.resources) {
            if (!resourceLoads(world, r)) missing.push_back(who + "the resource \"" + r.path + "\": it does not load");
        }
    }
    return missing;
}

// The indices that level buttons of the loaded scene pass to `cls.method`.
std::set<int> boundArgs(const rt::World& world, const std::string& cls, const std::string& method) {
    std::set<int> out;
    const rt::FieldInfo* onClick = rt::ClassRegistry::find("Button")->field("onClick");
    for (const auto& o : world.objects()) {
        if (!live(*o)) continue;
        for (const auto* button : o->getComponents<rt::Button>()) {
            for (const auto& binding : onClick->write(*button)) {
                if (binding.value("class", "") == cls && binding.value("method", "") == method &&
                    binding.contains("arg") && binding["arg"].is_number_integer())
                    out.insert(binding["arg"].get<int>());
            }
        }
    }
    return out;
}

// The level indices the menu in the loaded world lets the player pick.
LevelIndices menuPicks(const rt::World& menu) {
    LevelIndices picks;
    for (const char* panel : {"LevelSelectionNewWorking", "LevelSelectionScript"}) {
        const std::set<int> args = boundArgs(menu, panel, "BtnControllerSelection");
        picks.stunt.insert(args.begin(), args.end());
    }
    picks.vehicle = boundArgs(menu, "LevelSelectionEnv01", "BtnController");
    const std::set<int> random = range(kRandomLevels);
    picks.stunt.insert(random.begin(), random.end());
    picks.free = range(kFreeLayouts);
    return picks;
}

std::string listed(const std::set<int>& indices) {
    std::string out;
    for (int i : indices) out += (out.empty() ? "" : ", ") + std::to_string(i);
    return out;
}

// Every level array of the loaded world that has no entry, or an empty one, for an index it needs.
std::vector<std::string> missingLevelEntries(const rt::World& world, const LevelIndices& picks) {
    std::vector<std::string> missing;
    const auto present = componentsByClass(world);
    for (const LevelArray& row : levelArrayTable()) {
        auto found = present.find(row.cls);
        if (found == present.end()) continue;
        const std::set<int> needed = row.indices ? picks.*row.indices : range(row.fixedCount);
        const rt::FieldInfo* field = rt::ClassRegistry::find(row.cls)->field(row.field);
        for (const rt::Component* c : found->second) {
            const rt::Json entries = field->write(*c);
            std::set<int> empty;
            for (int i : needed) {
                if (i >= static_cast<int>(entries.size()) || entries[i].is_null()) empty.insert(i);
            }
            if (!empty.empty()) {
                missing.push_back(row.cls + "." + row.field + " on \"" + c->object().name() + "\" has no entry for " +
                                  listed(empty));
            }
        }
    }
    // A level picker of the scene itself: its buttons count levels from 1.
    if (auto pickers = present.find("LevelHandling"); pickers != present.end()) {
        std::set<int> numbers = boundArgs(world, "LevelHandling", "LevelBTNCtr");
        numbers.merge(boundArgs(world, "LevelHandling", "LoadLevel"));
        const rt::FieldInfo* field = rt::ClassRegistry::find("LevelHandling")->field("ArrayLevel");
        for (const rt::Component* c : pickers->second) {
            const rt::Json entries = field->write(*c);
            for (int number : numbers) {
                if (number < 1 || number > static_cast<int>(entries.size()) || entries[number - 1].is_null())
                    missing.push_back("LevelHandling.ArrayLevel on \"" + c->object().name() +
                                      "\" has no entry for the button of level " + std::to_string(number));
            }
        }
    }
    return missing;
}

// Game classes that no shipped file needs to place, each with its reason.
const std::map<std::string, std::string>& unplacedOnPurpose() {
    static const std::map<std::string, std::string> list = {
        {"ChangeMeterial", "a marker without fields or behaviour"},
        {"OnTriggerEnterMeterialRendder", "holds a material and does nothing with it"},
    };
    return list;
}

// A game class lives in the global namespace: the runtime's are in rt, the tests' own in unnamed
// namespaces.
bool isGameClass(const rt::ClassInfo& info) {
    int status = 0;
    char* name = abi::__cxa_demangle(info.type.name(), nullptr, nullptr, &status);
    const bool global = status == 0 && std::string(name).find("::") == std::string::npos;
    std::free(name);
    return global;
}

// Methods that the scenes must call from a button or an animation event, since no script calls
// them; `args`, when given, are the names each of which some button must pass.
struct SceneCall {
    std::string cls;
    std::string method;
    std::vector<std::string> args = {};
};

const std::vector<SceneCall>& sceneCalls() {
    static const std::vector<SceneCall> table = {
        {"CanvesHandling",
         "GameComplete",
         {"Home", "Next", "Restart", "HomeCom", "Random", "Pause", "Resume", "Camera"}},
        {"CanvesHandling", "resumeGame"},
        {"UIManager", "ButtonController", {"Restart", "Next", "Pause", "Resume", "Home", "HomeCom"}},
        {"CanvesController", "ButtonController"},
        {"CarController", "ButtonLeftRightDown", {"Left", "Right"}},
        {"CarController", "ButtonLeftRightUp", {"Left", "Right"}},
        {"SmoothFollow", "FunctionIncreseHightDistance"},
        {"LevelFinishScrpt", "AfterGameCom"},
        {"OpenHurdelsLevel", "FunctionForLevelMode"},
        {"LevelHandling", "LevelBTNCtr"},
        {"GamePlayAds", "CallAdsOther"},
        {"LevelSelectionEnv01", "BtnController"},
        {"LevelSelectionNewWorking", "BtnControllerSelection"},
        {"LevelSelectionScript", "BtnControllerSelection"},
        {"LevelSelection", "OnLevelSelect"},
        {"LevelSelection", "OnBack"},
        {"VehicleSelectionController", "Next"},
        {"VehicleSelectionController", "Previous"},
        {"VehicleSelectionController", "OnBuy"},
        {"VehicleSelectionController", "OnBuyYes"},
        {"VehicleSelectionController", "OnPlay"},
        {"VehicleSelectionController", "OnBack"},
        {"vehicle_selection_controller", "onNextVehicle"},
        {"vehicle_selection_controller", "onPreviousVehicle"},
        {"vehicle_selection_controller", "onPlay"},
        {"vehicle_selection_controller", "onBack"},
        {"vehicle_selection_controller", "onBuyCar"},
    };
    return table;
}

// What the scene and template files of an assets folder place and bind, read from the files.
struct Placements {
    std::map<std::string, std::set<std::string>> files;                 // class -> the files placing it
    std::set<std::tuple<std::string, std::string, std::string>> calls;  // class, method, string argument or ""
};

void addCalls(const rt::Json& fields, Placements& out) {
    for (const char* event : {"onClick", "onDown", "onUp"}) {
        if (!fields.contains(event) || !fields[event].is_array()) continue;
        for (const rt::Json& b : fields[event]) {
            const rt::Json arg = b.value("arg", rt::Json());
            out.calls.insert(
                {b.value("class", ""), b.value("method", ""), arg.is_string() ? arg.get<std::string>() : ""});
        }
    }
}

void collectPlacements(const rt::Json& node, const std::string& file, Placements& out) {
    if (node.is_array()) {
        for (const rt::Json& e : node) collectPlacements(e, file, out);
        return;
    }
    if (!node.is_object()) return;
    if (node.contains("class") && node.contains("fields") && node["fields"].is_object()) addCalls(node["fields"], out);
    if (node.contains("components") && node["components"].is_array()) {
        std::vector<std::string> classes;
        for (const rt::Json& c : node["components"]) {
            if (c.is_object() && c.contains("class") && c["class"].is_string()) classes.push_back(c["class"]);
        }
        for (const std::string& cls : classes) out.files[cls].insert(file);
        // An animation event calls the method on whichever component of its object has it.
        for (const rt::Json& c : node["components"]) {
            if (!c.is_object() || c.value("class", "") != "Animator") continue;
            const rt::Json fields = c.value("fields", rt::Json::object());
            for (const rt::Json& e : fields.value("events", rt::Json::array())) {
                const std::string method = e.value("method", "");
                for (const std::string& cls : classes) {
                    const rt::ClassInfo* info = rt::ClassRegistry::find(cls);
                    if (info && info->method(method)) out.calls.insert({cls, method, ""});
                }
            }
        }
    }
    for (const auto& [key, value] : node.items()) collectPlacements(value, file, out);
}

Placements placementsIn(const fs::path& assets) {
    Placements out;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : fs::recursive_directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const rt::Json json = rt::Json::parse(in, nullptr, false);
            collectPlacements(json, fs::relative(entry.path(), assets).generic_string(), out);
        }
    }
    return out;
}

// Every game class no file places and no one excused, and every scene call a placed class lacks.
std::vector<std::string> unmetPlacements(const fs::path& assets) {
    const Placements found = placementsIn(assets);
    std::vector<std::string> unmet;
    for (const rt::ClassInfo* info : rt::ClassRegistry::all()) {
        if (!isGameClass(*info) || found.files.contains(info->name) || unplacedOnPurpose().contains(info->name))
            continue;
        unmet.push_back(info->name + " is placed in no scene or template");
    }
    for (const SceneCall& call : sceneCalls()) {
        if (!found.files.contains(call.cls)) continue;
        const auto bound = [&](const std::string& arg) {
            return std::any_of(found.calls.begin(), found.calls.end(), [&](const auto& c) {
                return std::get<0>(c) == call.cls && std::get<1>(c) == call.method &&
                       (arg.empty() || std::get<2>(c) == arg);
            });
        };
        if (call.args.empty() && !bound("")) unmet.push_back(call.cls + "." + call.method + " is called by nothing");
        for (const std::string& arg : call.args) {
            if (!bound(arg)) unmet.push_back(call.cls + "." + call.method + " \"" + arg + "\" is called by no button");
        }
    }
    return unmet;
}

class ContentValidator : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        useShippedAssets();
    }

    // Opens a scene as the game reaches it: from the first scene, whose survivors stay loaded.
    bool open(const std::string& scene) {
        const std::string first = world->project().firstScene();
        if (scene != first && world->sceneExists(first)) {
            if (!world->loadSceneNow(first)) return false;
            frames(1);
        }
        return world->loadSceneNow(scene);
    }

    std::string errors() {
        std::string out;
        for (const auto& line : rt::Log::take())
            if (line.level == rt::LogLevel::Error) out += "\n  " + line.text;
        return out;
    }
};

TEST_F(ContentValidator, EverySceneTheGameLoadsShips) {
    for (const std::string& scene : kGameScenes)
        EXPECT_TRUE(world->sceneExists(scene)) << "no scene \"" << scene << "\" in assets/scenes";
}

TEST_F(ContentValidator, EveryTemplateLoads) {
    const fs::path root = rt::defaultAssetsDir();
    for (const auto& entry : fs::recursive_directory_iterator(root / "templates")) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        std::string error;
        EXPECT_TRUE(world->assets().get<rt::Template>(path, &error)) << path << ": " << error;
    }
}

TEST_F(ContentValidator, EveryLookupOfEverySceneFindsWhatItLooksFor) {
    for (const std::string& scene : shippedSceneNames()) {
        useShippedAssets();
        if (!open(scene)) {
            ADD_FAILURE() << scene << ": does not load:" << errors();
            continue;
        }
        for (const std::string& problem : missingLookups(*world)) ADD_FAILURE() << scene << ": " << problem;
    }
}

TEST_F(ContentValidator, EveryLevelTheMenuOffersHasItsEntries) {
    ASSERT_TRUE(open("MainMenu")) << errors();
    const LevelIndices picks = menuPicks(*world);
    EXPECT_EQ(listed(picks.stunt), listed(range(static_cast<int>(levelscreen::kPanelLevels))))
        << "the menu's motorbike level buttons";
    EXPECT_EQ(listed(picks.vehicle), listed(range(kVehicleLevels))) << "the menu's vehicle level buttons";
    for (const std::string& scene : shippedSceneNames()) {
        useShippedAssets();
        if (!open(scene)) continue;  // reported by the lookup check
        for (const std::string& problem : missingLevelEntries(*world, picks)) ADD_FAILURE() << scene << ": " << problem;
    }
}

TEST_F(ContentValidator, EveryGameClassIsPlacedAndItsSceneCallsAreBound) {
    for (const auto& [cls, reason] : unplacedOnPurpose())
        EXPECT_TRUE(rt::ClassRegistry::find(cls)) << cls << " is excused from placement but no such class exists";
    for (const std::string& problem : unmetPlacements(rt::defaultAssetsDir())) ADD_FAILURE() << problem;
}

// The checks themselves, on a scene that lacks what its components look for.
class ContentValidatorChecks : public TestWorld {
protected:
    // Builds the objects under one root, so that they may refer to each other.
    void build(const std::string& objects) {
        const rt::SceneDescription scene =
            rt::parseSceneText(R"({"objects": [{"name": "Root", "children": [)" + objects + "]}]}", "inline.json",
                               "inline", world->project());
        world->build(scene.objects.front(), scene.file, nullptr, nullptr);
    }
};

TEST_F(ContentValidatorChecks, NameEachMissingObjectChildTagAndLevelEntry) {
    build(R"({"name": "Garage", "components": [{"class": "DragCamera"}]},
             {"name": "mobile buttons", "children": [{"name": "throttle"}]},
             {"name": "Bike", "components": [{"class": "Motorcycle_Controller"}]},
             {"name": "Panels", "components": [{"class": "CanvesHandling"}]},
             {"name": "vediomessage", "active": false},
             {"name": "Level 1", "id": "l1"},
             {"name": "Set", "components": [{"class": "FreeModeRandomLevel", "fields": {"OnLevelFree": ["l1", null]}}]})");
    const std::vector<std::string> lookups = missingLookups(*world);
    for (const char* expected : {
             "DragCamera looks up the object \"Camera-4-Orbit\": there is none",
             "Motorcycle_Controller looks up the object \"mobile buttons/throttle\": it has no ScreenRect",
             "Motorcycle_Controller looks up the object \"mobile buttons/brake\": there is none",
             "Motorcycle_Controller looks up the tag \"Ground\": no object carries it",
             "Motorcycle_Controller looks up the layer \"Ragdoll\": no object is on it",
             "CanvesHandling looks up the object \"vediomessage\" on start, but it is inactive then",
         }) {
        EXPECT_NE(std::find(lookups.begin(), lookups.end(), expected), lookups.end())
            << expected << "\n  among: " << ::testing::PrintToString(lookups);
    }
    LevelIndices picks;
    picks.free = range(kFreeLayouts);
    EXPECT_EQ(missingLevelEntries(*world, picks),
              std::vector<std::string>{"FreeModeRandomLevel.OnLevelFree on \"Set\" has no entry for 1, 2"});
}

// Drops every component of `cls`, and every button call to `method`, from a file's objects.
void strip(rt::Json& node, const std::string& cls, const std::string& method) {
    if (node.is_object() && node.contains("components") && node["components"].is_array()) {
        rt::Json& comps = node["components"];
        comps.erase(
            std::remove_if(comps.begin(), comps.end(), [&](const rt::Json& c) { return c.value("class", "") == cls; }),
            comps.end());
        for (rt::Json& c : comps) {
            if (!c.contains("fields") || !c["fields"].contains("onClick")) continue;
            rt::Json& calls = c["fields"]["onClick"];
            calls.erase(std::remove_if(calls.begin(), calls.end(),
                                       [&](const rt::Json& b) { return b.value("method", "") == method; }),
                        calls.end());
        }
    }
    if (node.is_structured())
        for (auto& child : node) strip(child, cls, method);
}

TEST(ContentValidatorPlacements, NameAClassNoLongerPlacedAndACallNoLongerBound) {
    const fs::path shipped = rt::defaultAssetsDir();
    const fs::path copy = fs::temp_directory_path() / ("stuntgame-placements-" + std::to_string(getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const char* folder : {"scenes", "templates"})
        fs::copy(shipped / folder, copy / folder, fs::copy_options::recursive);
    EXPECT_EQ(unmetPlacements(copy), std::vector<std::string>{}) << "the copy starts as the shipped files";
    // The fail panel's watcher leaves the stunt scene, and the car camera's animation event goes.
    for (const auto& [file, cls, method] : {std::tuple<const char*, const char*, const char*>{
                                                "scenes/CarStuntGame.json", "GamePnlOfWithRespecttoFailPnl", ""},
                                            {"scenes/GamePlay.json", "Animator", ""}}) {
        std::ifstream in(copy / file);
        rt::Json json = rt::Json::parse(in);
        in.close();
        strip(json, cls, method);
        std::ofstream(copy / file) << json.dump(1);
    }
    EXPECT_EQ(unmetPlacements(copy),
              (std::vector<std::string>{"GamePnlOfWithRespecttoFailPnl is placed in no scene or template",
                                        "SmoothFollow.FunctionIncreseHightDistance is called by nothing"}));
    fs::remove_all(copy);
}

}  // namespace
