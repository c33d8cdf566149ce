// The shipped glTF models: each loads, holds the nodes the scenes draw and the game moves, and
// stays within its triangle budget; damaged or foreign files are refused with one line naming
// them; every model a template or scene names is there with the node it names. And the rider's
// limbs, which follow the ragdoll's bodies.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "platform/assets/Assets.h"
#include "platform/render/Material.h"
#include "platform/render/Model.h"
#include "vehicles/RiderLimb.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShipped = rt::defaultAssetsDir();

struct ShippedModel {
    const char* name;
    std::vector<const char*> nodes;  // drawn by the scenes; the wheels are turned by the game
    size_t triangleBudget;           // the whole model
};

// The coin is drawn by the dozen, so it gets the smallest budget.
const std::vector<ShippedModel> kModels = {
    {"bike", {"Frame", "Fork", "Fork Slider", "Swingarm", "Shock", "Wheel"}, 12000},
    {"rider", {"Helmet", "Torso", "Hips", "Arm", "Leg", "Glove", "Boot"}, 6000},
    {"car", {"Body", "Cabin", "Wheel"}, 8000},
    {"truck", {"Body", "Cabin", "Wheel"}, 8000},
    {"coin", {"Coin"}, 500},
    {"props", {"Tree", "Cone", "Rock"}, 4000},
    {"track", {"Ramp", "Trestle", "Barrier", "Barrier End", "Finish Arch", "Wide Finish Arch", "Crowd"}, 8000},
    {"city", {"Tower", "Office", "Apartment"}, 3000},
};

size_t triangles(const rt::Model& model) {
    size_t count = 0;
    for (const rt::Model::Node& node : model.nodes()) {
        if (node.parent < 0) count += model.triangleCount(node);
    }
    return count;
}

TEST(Models, EveryShippedModelLoadsWithTheNodesTheGameDrawsWithinItsBudget) {
    rt::Assets assets(kShipped.string());
    std::set<std::string> listed;
    for (const ShippedModel& expected : kModels) {
        SCOPED_TRACE(expected.name);
        listed.insert(std::string(expected.name) + ".glb");
        std::string error;
        const auto model = assets.get<rt::Model>(std::string("models/") + expected.name, &error);
        ASSERT_NE(model, nullptr) << error;
        for (const char* name : expected.nodes) {
            const rt::Model::Node* node = model->node(name);
            ASSERT_NE(node, nullptr) << name;
            EXPECT_GT(model->triangleCount(*node), 0u) << name;
            for (const rt::ModelPart& part : node->parts) {
                EXPECT_GT(part.radius, 0.0f) << name;
                ASSERT_NE(part.material, nullptr) << name;
            }
        }
        EXPECT_LE(triangles(*model), expected.triangleBudget);
    }
    for (const auto& entry : fs::directory_iterator(kShipped / "models"))
        EXPECT_TRUE(listed.count(entry.path().filename().string()))
            << entry.path() << " is shipped but not checked here";
}

// The bike's wheel turns about its axle, which runs along z as the primitive wheel's did; its
// paint takes the object's material, its tyre keeps its own colour.
TEST(Models, PartsKeepTheirAxesAndTheirMaterials) {
    rt::Assets assets(kShipped.string());
    const auto bike = assets.get<rt::Model>("models/bike");
    ASSERT_NE(bike, nullptr);
    const rt::Model::Node& wheel = *bike->node("Wheel");
    rt::Vec3 lo(1e9f), hi(-1e9f);
    for (const rt::ModelPart& part : wheel.parts) {
        for (const rt::ModelVertex& v : part.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        EXPECT_FALSE(part.paint);
    }
    EXPECT_NEAR(hi.x - lo.x, 0.7f, 0.01f);  // 0.7 m across
    EXPECT_NEAR(hi.y - lo.y, 0.7f, 0.01f);
    EXPECT_NEAR(hi.z - lo.z, 0.15f, 0.01f);  // 15 cm wide along the axle
    bool paint = false;
    for (const rt::ModelPart& part : bike->node("Frame")->parts) paint = paint || part.paint;
    EXPECT_TRUE(paint) << "the frame's tank is painted";
    // The headlight faces the bike's front, +x, also after glTF's z is turned round.
    for (const rt::ModelPart& part : bike->node("Frame")->parts) {
        if (part.material->path() == "models/bike#Lamp") EXPECT_GT(part.vertices.front().position.x, 0.5f);
    }
}

void bounds(const rt::ModelPart& part, rt::Vec3& lo, rt::Vec3& hi) {
    for (const rt::ModelVertex& v : part.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
}

// A ramp's and a barrier's look is drawn scaled to their collider's box, so it must fill the unit
// box: a ramp's deck exactly (the wheels roll on the box's top), a barrier at most (a car must
// not meet it in the air beside what is drawn).
TEST(Models, FittedLooksFillTheUnitBoxTheirColliderHas) {
    rt::Assets assets(kShipped.string());
    const auto track = assets.get<rt::Model>("models/track");
    ASSERT_NE(track, nullptr);
    rt::Vec3 lo(1e9f), hi(-1e9f);
    for (const rt::ModelPart& part : track->node("Ramp")->parts) {
        if (part.paint) bounds(part, lo, hi);
    }
    EXPECT_NEAR(glm::distance(lo, rt::Vec3(-0.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(hi, rt::Vec3(0.5f)), 0.0f, 1e-5f);
    for (const char* name : {"Barrier", "Barrier End"}) {
        SCOPED_TRACE(name);
        rt::Vec3 blo(1e9f), bhi(-1e9f);
        for (const rt::ModelPart& part : track->node(name)->parts) bounds(part, blo, bhi);
        EXPECT_NEAR(blo.y, -0.5f, 1e-5f);
        EXPECT_NEAR(bhi.y, 0.5f, 1e-5f);
        EXPECT_GE(blo.x, -0.5f - 1e-5f);
        EXPECT_LE(bhi.x, 0.5f + 1e-5f);
        EXPECT_GE(blo.z, -0.5f - 1e-5f);
        EXPECT_LE(bhi.z, 0.5f + 1e-5f);
    }
    // The crowd stands by every finish: all its fans and their stand are one part, one draw.
    EXPECT_EQ(track->node("Crowd")->parts.size(), 1u);
}

// A small fixture copied from a shipped model and damaged in one way.
class BrokenModels : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("stuntgame_models_" + std::to_string(::getpid()));
        fs::create_directories(folder / "models");
        std::ifstream in(kShipped / "models" / "coin.glb", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / "models" / (name + ".glb"), std::ios::binary) << bytes;
        return (folder / "models" / (name + ".glb")).string();
    }
    // The coin with its JSON chunk edited (padded with spaces to whole words, as glTF wants).
    std::string withJson(const std::function<void(nlohmann::json&)>& edit) {
        uint32_t length = 0;
        std::memcpy(&length, good.data() + 12, 4);
        nlohmann::json document = nlohmann::json::parse(good.substr(20, length));
        edit(document);
        std::string text = document.dump();
        text.resize((text.size() + 3) / 4 * 4, ' ');
        const std::string binary = good.substr(20 + length);
        const auto word = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
        const std::string body = word(static_cast<uint32_t>(text.size())) + "JSON" + text + binary;
        return "glTF" + word(2) + word(static_cast<uint32_t>(12 + body.size())) + body;
    }

    fs::path folder;
    std::string good;
};

TEST_F(BrokenModels, AreRefusedWithOneLineNamingTheFile) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"foreign", "\x89PNG\r\n\x1a\n not a model at all"},
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"past its buffer", withJson([](nlohmann::json& j) { j["accessors"][0]["count"] = 100000; })},
        {"index past the last vertex", withJson([](nlohmann::json& j) { j["accessors"][2]["bufferView"] = 0; })},
        {"a node that is missing", withJson([](nlohmann::json& j) {
             j["scenes"][0]["nodes"] = {0};
             j["nodes"][0]["children"] = {7};
         })},
    };
    rt::Assets assets(folder.string());
    int n = 0;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const std::string stem = "broken" + std::to_string(n++);
        const std::string file = write(stem, bytes);
        std::string error;
        EXPECT_EQ(assets.get<rt::Model>("models/" + stem, &error), nullptr);
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    std::string error;
    write("fine", good);
    EXPECT_NE(assets.get<rt::Model>("models/fine", &error), nullptr) << error;
}

// The coin with far versions added as nodes of their own: "Coin@10" (its mesh again), "Coin@40"
// (nothing), and one parented to the coin, which stays out of the coin's own triangles.
TEST_F(BrokenModels, FarVersionsAreNodesNamedWithTheDistanceTheyStartAt) {
    rt::Assets assets(folder.string());
    write("far", withJson([](nlohmann::json& j) {
        j["nodes"].push_back({{"name", "Coin@40"}});
        j["nodes"].push_back({{"name", "Coin@10"}, {"mesh", 0}});
        j["nodes"][0]["children"] = {2};
        j["scenes"][0]["nodes"] = {0, 1};
    }));
    std::string error;
    const auto model = assets.get<rt::Model>("models/far", &error);
    ASSERT_NE(model, nullptr) << error;
    const rt::Model::Node& coin = *model->node("");
    EXPECT_EQ(coin.name, "Coin");
    EXPECT_EQ(model->triangleCount(coin), model->triangleCount(*model->node("Coin@10")));
    EXPECT_EQ(rt::Model::nodeAt(coin, 9.9f), &coin);
    EXPECT_EQ(rt::Model::nodeAt(coin, 10.0f), model->node("Coin@10"));
    EXPECT_EQ(rt::Model::nodeAt(coin, 39.0f), model->node("Coin@10"));
    EXPECT_EQ(rt::Model::nodeAt(coin, 40.0f), nullptr);

    write("orphan", withJson([](nlohmann::json& j) {
        j["nodes"].push_back({{"name", "Coni@10"}, {"mesh", 0}});
        j["scenes"][0]["nodes"] = {0, 1};
    }));
    EXPECT_EQ(assets.get<rt::Model>("models/orphan", &error), nullptr);
    EXPECT_NE(error.find("\"Coni@10\""), std::string::npos) << error;
    for (const char* name : {"Coin@", "@10", "Coin@ten", "Coin@-5", "Coin@0"}) {
        std::string base;
        float from = 0;
        EXPECT_FALSE(rt::Model::readLodName(name, base, from)) << name << " is a name like any other";
    }
}

// Every "model" a shipped template or scene names loads, with the node it names.
TEST(Models, EveryModelTheShippedFilesNameHasTheNodeTheyName) {
    rt::Assets assets(kShipped.string());
    int named = 0;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& file) {
        if (j.is_object()) {
            if (j.contains("model") && j["model"].is_string()) {
                ++named;
                std::string error;
                const auto model = assets.get<rt::Model>(j["model"].get<std::string>(), &error);
                ASSERT_NE(model, nullptr) << file << ": " << error;
                EXPECT_NE(model->node(j.value("modelNode", std::string())), nullptr)
                    << file << ": " << j["model"] << " has no node " << j.value("modelNode", std::string());
            }
            for (const auto& [key, value] : j.items()) walk(value, file);
        } else if (j.is_array()) {
            for (const auto& value : j) walk(value, file);
        }
    };
    for (const char* folder : {"templates", "scenes"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kShipped / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            walk(nlohmann::json::parse(in), entry.path().string());
        }
    }
    EXPECT_GT(named, 20) << "the bike, rider, cars, trucks and coins name their models";
}

class RiderLimbTest : public TestWorld {};

TEST_F(RiderLimbTest, SitsBetweenItsTwoPointsAndStretchesToTheirDistance) {
    rt::SceneObject& torso = world->createObject("Torso");
    rt::SceneObject& hand = world->createObject("Hand");
    rt::SceneObject& arm = world->createObject("Arm");
    auto& limb = arm.addComponent<RiderLimb>();
    limb.from = &torso;
    limb.fromPoint = {0, 1, 0};
    limb.to = &hand;
    torso.transform().setEulerAngles({0, 0, 90});  // the shoulder point turns with the torso
    const rt::Vec3 shoulder = torso.transform().transformPoint({0, 1, 0});
    ASSERT_NEAR(std::abs(shoulder.x), 1.0f, 1e-5f);
    hand.transform().setPosition(shoulder + rt::Vec3(0, 0, 3));
    frames(1);
    EXPECT_NEAR(glm::distance(arm.transform().position(), shoulder + rt::Vec3(0, 0, 1.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(arm.transform().localScale().y, 3.0f, 1e-5f);
    const rt::Vec3 along = arm.transform().up();
    EXPECT_NEAR(glm::distance(along, rt::Vec3(0, 0, 1)), 0.0f, 1e-5f);

    hand.transform().setPosition(shoulder + rt::Vec3(0, 2, 0));  // the ragdoll throws the hand up
    frames(1);
    EXPECT_NEAR(arm.transform().localScale().y, 2.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(arm.transform().up(), rt::Vec3(0, 1, 0)), 0.0f, 1e-5f);
}

}  // namespace
