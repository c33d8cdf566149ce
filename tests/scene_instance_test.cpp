// Template instances in scene files: placed and named by the scene, with ids of their own.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "level/LevelHandling.h"
#include "platform/assets/LoadContext.h"
#include "platform/assets/SceneFile.h"

namespace {

// Checks what placed templates become once a scene is read: the objects' names, tags and
// positions, and the object each reference in a LevelHandling component ends at. Two tests load a
// scene into the fixture's world and follow pointers from its components, comparing them with
// objects looked up by path. The third gives inline JSON straight to the parser and matches the
// text of the failure it throws.
class SceneInstances : public TestWorld {};

TEST_F(SceneInstances, EachInstanceIsPlacedNamedAndResolvesItsOwnReferences) {
    // An assertion, because the lines below dereference what the scene should hold. On failure the
    // newest log entry is printed; the empty check keeps back() off an empty log.
    ASSERT_TRUE(world->loadSceneNow("inst_street")) << (rt::Log::peek().empty() ? "" : rt::Log::peek().back().text);
    rt::SceneObject* north = world->find("North Lamp");
    ASSERT_TRUE(north);
    EXPECT_EQ(north->tag(), "Finish");
    EXPECT_EQ(north->transform().find("Bulb")->position(), rt::Vec3(0, 2, 10));
    EXPECT_FALSE(world->find("South Lamp"));  // inactive: the override applies

    // Inside each instance "bulb" is its own bulb; in the scene it is the north instance.
    auto* northSwitch = north->transform().find("Switch")->object().getComponent<LevelHandling>();
    // Compared by address, since the other instance can have a "Bulb" of the same name and a name
    // check would accept the wrong one.
    EXPECT_EQ(northSwitch->ArrayLevel.at(0).get(), &north->transform().find("Bulb")->object());
    EXPECT_EQ(northSwitch->levelselectioncanvas.get(), north);
    auto* picker = world->find("Picker")->getComponent<LevelHandling>();
    EXPECT_EQ(picker->ArrayLevel.at(0).get(), north);
}

// Scenes edit components inside the templates they place; the edits' references are the scene's
// and the outermost file's edit wins.
TEST_F(SceneInstances, OverridesSetFieldsInsideInstancesResolvingInTheEditingFile) {
    ASSERT_TRUE(world->loadSceneNow("inst_overrides")) << (rt::Log::peek().empty() ? "" : rt::Log::peek().back().text);
    rt::SceneObject* gate = world->find("Gate");
    // Tries "Switch" under the named object first, then under its "Lamp", because a pair holds its
    // lamp one level deeper. The path must lead to an active object of one of these two shapes, as
    // the lookups are dereferenced unchecked.
    auto switchOf = [this](const char* path) {
        rt::Transform* t = world->find(path)->transform().find("Switch");
        if (!t) t = world->find(path)->transform().find("Lamp")->find("Switch");
        return t->object().getComponent<LevelHandling>();
    };
    const LevelHandling* edited = switchOf("Edited Lamp");
    // The gate belongs to the scene, so reaching it shows that the edit's reference was looked up
    // among the scene's objects.
    EXPECT_EQ(edited->ArrayLevel.at(0).get(), gate);
    EXPECT_EQ(edited->levelselectioncanvas.get(), world->find("Edited Lamp")) << "unedited fields stay the template's";

    rt::SceneObject* keptPost = &world->find("Kept Pair")->transform().find("Post")->object();
    EXPECT_EQ(switchOf("Kept Pair")->ArrayLevel.at(0).get(), keptPost) << "the pair template's edit";
    // Both files edit this list: the pair's edit alone gives the post, as in "Kept Pair", and the
    // scene's edit replaces it with the gate.
    EXPECT_EQ(switchOf("Edited Pair")->ArrayLevel.at(0).get(), gate) << "the scene's edit wins over the pair's";
    // Edits combine field by field. An unedited lamp has its own root here, so the post comes from
    // the pair's edit, which the scene's edit of the other field leaves standing.
    EXPECT_EQ(switchOf("Edited Pair")->levelselectioncanvas.get(),
              &world->find("Edited Pair")->transform().find("Post")->object());
}

TEST_F(SceneInstances, BadInstancesAreRefused) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is a fragment that names the place of the error. In the "inst_ping" case the
    // loop closes in the second template, so the failure names inst_pong.json and the object there
    // that places "inst_ping" again.
    const Case cases[] = {
        {R"({"objects": [{"template": "templates/inst_none", "name": "X"}]})", "inst_none.json: cannot be read"},
        {R"({"objects": [{"template": 3, "name": "X"}]})", "/X: template: expected a template path"},
        {R"({"objects": [{"template": "templates/inst_lamp", "name": "X", "children": []}]})",
         "/X: template: an instance takes no components or children"},
        {R"({"objects": [{"template": "templates/inst_lamp", "name": "X", "overrides": [
            {"object": "Bulb/Glass", "class": "LevelHandling", "fields": {}}]}]})",
         "/X: overrides[Bulb/Glass]: the template has no object \"Bulb/Glass\""},
        {R"({"objects": [{"template": "templates/inst_lamp", "name": "X", "overrides": [
            {"object": "Bulb", "class": "LevelHandling", "fields": {}}]}]})",
         "/X: overrides[Bulb]: that object has no LevelHandling to override"},
        {R"({"objects": [{"template": "templates/inst_lamp", "name": "X", "overrides": [
            {"object": "Switch", "class": "LevelHandling", "fields": {"Levels": 1}}]}]})",
         "/X/overrides[Switch]: LevelHandling.Levels: unknown field of LevelHandling"},
        {R"({"objects": [{"template": "templates/inst_lamp", "name": "X", "overrides": [
            {"object": "Switch", "fields": {}}]}]})",
         "/X: overrides: each override needs \"class\" and \"fields\""},
        {R"({"objects": [{"name": "X", "overrides": []}]})", "/X: overrides: unknown key"},
        {R"({"objects": [{"template": "templates/inst_lamp", "name": 5}]})", "/?: name: expected a string, got 5"},
        {R"({"objects": [{"template": "templates/inst_self", "name": "X"}]})",
         "inst_self.json: /Again/And again: template: \"templates/inst_self\" includes itself"},
        {R"({"objects": [{"template": "templates/inst_ping", "name": "X"}]})",
         "inst_pong.json: /Pong/Ping: template: \"templates/inst_ping\" includes itself"},
        {R"({"objects": [{"template": "../assets/templates/inst_lamp", "name": "X"}]})",
         "/X: template: \"../assets/templates/inst_lamp\" is outside the assets folder"},
        {R"({"objects": [{"template": "/tmp/inst_lamp", "name": "X"}]})",
         "/X: template: \"/tmp/inst_lamp\" is outside the assets folder"},
    };
    for (const Case& c : cases) {
        try {
            rt::parseSceneText(c.json, "inline.json", "inline", world->project());
            // Reached only if the parser accepted the text. It records a failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << c.json;
        } catch (const rt::LoadFailure& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos) << failure.what();
        }
    }
}

}  // namespace
