// Scene and template files: every kind of editor field reads from them, references resolve
// inside the file, and anything wrong refuses the whole file with one message that says where.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/assets/LoadContext.h"
#include "platform/assets/SceneFile.h"
#include "platform/assets/Template.h"
#include "platform/core/Registration.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace {

// A component with no fields of its own. It gives component references a type to look for: an
// object either carries it or is refused as a target.
class RtTarget : public rt::Component {
public:
    static void describe(rt::ClassBuilder<RtTarget>&) {}
};

// Has one field for each kind the loader reads. The plain fields start at values other than those
// in the scene file (count is 0 here and -7 there), so a field left unread shows up in the test.
class RtProbe : public rt::Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    rt::Vec3 offset{0, 0, 0};
    rt::Vec2 size{0, 0};
    rt::Color tint;
    rt::Ref<rt::SceneObject> target;
    // The file gives an object id here too, as for target, but the reference ends up on the
    // RtTarget component of that object. An object without one makes the load fail.
    rt::Ref<RtTarget> buddy;
    std::vector<rt::Ref<rt::SceneObject>> crowd;
    std::vector<rt::Ref<RtTarget>> squad;
    std::shared_ptr<rt::Material> paint;
    std::shared_ptr<rt::Texture> skin;
    std::shared_ptr<rt::Template> spawn;

    // What awake saw: the fields are in place before any callback.
    int countAtAwake = -1;
    bool buddyAtAwake = false;
    // Copies what the fields hold at this moment. countAtAwake starts at -1, so a probe whose
    // awake has not run can be told from one that ran with a count of 0.
    void awake() override {
        countAtAwake = count;
        buddyAtAwake = static_cast<bool>(buddy);
    }

    // The strings are the keys a file uses under "fields", so renaming one breaks the scene and
    // template files that use it. The two AtAwake members are left out because awake writes them.
    static void describe(rt::ClassBuilder<RtProbe>& c) {
        c.field("count", &RtProbe::count);
        c.field("speed", &RtProbe::speed);
        c.field("flag", &RtProbe::flag);
        c.field("label", &RtProbe::label);
        c.field("offset", &RtProbe::offset);
        c.field("size", &RtProbe::size);
        c.field("tint", &RtProbe::tint);
        c.field("target", &RtProbe::target);
        c.field("buddy", &RtProbe::buddy);
        c.field("crowd", &RtProbe::crowd);
        c.field("squad", &RtProbe::squad);
        c.field("paint", &RtProbe::paint);
        c.field("skin", &RtProbe::skin);
        c.field("spawn", &RtProbe::spawn);
    }
};

}  // namespace

// The "class" keys in the scene texts find these components by the names registered here;
// RtNoSuchClass, which has no such line, is refused as an unknown class.
RT_REGISTER_COMPONENT(RtTarget)
RT_REGISTER_COMPONENT(RtProbe)

namespace {

using Names = std::vector<std::string>;

class SceneLoader : public TestWorld {
protected:
    // The message a scene text is refused with, or "" when it builds; nothing is added to the world.
    std::string refusalOf(const std::string& text) {
        // Both steps, parsing and building, report a fault by throwing LoadFailure, so one handler
        // covers them. An exception of another type is not caught here and fails the test.
        try {
            // The text is parsed straight from memory. The path given is only the name that
            // messages begin with, which is why the expected fragments start with
            // scenes/rt_case.json.
            const rt::SceneDescription scene =
                rt::parseSceneText(text, "scenes/rt_case.json", "rt_case", world->project());
            std::vector<const rt::ObjectDesc*> roots;
            // These pointers point into scene.objects, so scene has to stay alive and unchanged
            // until buildStaged has returned.
            for (const auto& o : scene.objects) roots.push_back(&o);
            // Owns whatever gets built. It goes out of scope on return and on a throw alike, so
            // the built objects are destroyed with it, and before the scene they came from.
            std::vector<std::unique_ptr<rt::SceneObject>> staged;
            rt::buildStaged(*world, roots, scene.file, staged);
            return "";
        } catch (const rt::LoadFailure& failure) {
            return failure.what();
        }
    }

    static Names namesOf(const std::vector<rt::Ref<rt::SceneObject>>& refs) {
        Names out;
        // An unset reference becomes a marker instead of being dereferenced, so the list keeps its
        // length and a failed comparison shows which position was empty.
        for (const auto& r : refs) out.push_back(r ? r->name() : "<absent>");
        return out;
    }
};

TEST_F(SceneLoader, EveryFieldKindReadsFromTheFile) {
    // The streamed log line is evaluated only when the assertion fails. It counts on a refused
    // load having logged at least one line, since front() needs one.
    ASSERT_TRUE(world->loadSceneNow("rt_loader_fields")) << logLines().front();
    EXPECT_EQ(world->sceneName(), "rt_loader_fields");
    RtProbe* probe = named("probe")->getComponent<RtProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, -7);
    // Equal to count above: had awake run before the fields were set, this would be 0, and had it
    // not run at all, -1.
    EXPECT_EQ(probe->countAtAwake, -7);
    EXPECT_TRUE(probe->buddyAtAwake);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->label, "hello");
    EXPECT_EQ(probe->offset, rt::Vec3(1, 2, 3));
    EXPECT_EQ(probe->size, rt::Vec2(4, 5));
    EXPECT_EQ(probe->tint, (rt::Color{0.5f, 0.25f, 1.0f, 1.0f}));

    // References resolve forwards, into children, and to components.
    EXPECT_EQ(probe->target.get(), named("deepKid"));
    EXPECT_EQ(probe->target->transform().position(), rt::Vec3(0, 1, 0));
    EXPECT_EQ(probe->buddy.get(), named("mate")->getComponent<RtTarget>());
    // The comparison is by order as well as by content. The list includes the probe itself, so an
    // object may refer to itself.
    EXPECT_EQ(namesOf(probe->crowd), (Names{"mate", "probe", "deepKid"}));
    ASSERT_EQ(probe->squad.size(), 2u);
    EXPECT_EQ(probe->squad[0].get(), named("mate")->getComponent<RtTarget>());
    // The object "other" is inactive, as checked below, and a reference to its component resolves
    // all the same.
    EXPECT_EQ(probe->squad[1].get(), named("other")->getComponent<RtTarget>());

    // Assets are shared: the texture field and the material's texture are one object.
    ASSERT_TRUE(probe->paint && probe->skin && probe->spawn);
    EXPECT_EQ(probe->paint->color, (rt::Color{1, 0, 0, 1}));
    // Comparing shared pointers compares identity, so a second copy of the same texture would fail
    // here even with equal pixels. The skybox check below does the same for the material.
    EXPECT_EQ(probe->paint->mainTexture(), probe->skin);
    EXPECT_EQ(probe->skin->path(), "textures/rt_dot");
    EXPECT_EQ(probe->spawn->root().name, "car");
    EXPECT_EQ(world->renderSettings().skybox, probe->paint);

    rt::SceneObject* mate = named("mate");
    EXPECT_EQ(mate->tag(), "Player");
    EXPECT_EQ(mate->layer(), world->project().layer("Motorcycle"));
    EXPECT_FALSE(named("other")->activeSelf());
    EXPECT_EQ(logLines(), Names{});
}

TEST_F(SceneLoader, AScenesNameCannotReachOutsideTheScenesFolder) {
    // The first name leaves the folder and comes back to a scene that does exist, so it must be
    // refused for its route and not for a missing file. The name of 5000 letters is longer than
    // common file systems allow, and must come back as false, not as an exception.
    const std::vector<std::string> names = {"../scenes/rt_objects_a", "scenes/../rt_objects_a", "..", "",
                                            std::string(5000, 'x')};
    for (const std::string& name : names) {
        // Cuts the 5000-letter name down to a readable trace. Starting at 0 is valid for the empty
        // name too.
        SCOPED_TRACE(name.substr(0, 40));
        EXPECT_FALSE(world->sceneExists(name));
        EXPECT_FALSE(world->loadSceneNow(name));
    }
    // Shows that the scene the first names aim at is there; without this, the refusals above could
    // pass just because the file was gone.
    EXPECT_TRUE(world->sceneExists("rt_objects_a"));
}

TEST_F(SceneLoader, RefusalsNameTheFileTheObjectPathAndTheField) {
    struct Case {
        const char* what;
        std::string text;
        Names fragments;  // the first says where: file, object path, field
    };
    // The argument is pasted unescaped between the braces of A's "fields", so it must be raw JSON
    // members such as "count": 1. The other two objects are targets for references: "b" carries an
    // RtTarget and "plain" does not, so "b" suits buddy and squad while "plain" suits only plain
    // object references.
    auto probeWith = [](const std::string& fields) {
        return R"({"objects": [{"name": "A", "components": [{"class": "RtProbe", "fields": {)" + fields +
               R"(}}]}, {"name": "B", "id": "b", "components": [{"class": "RtTarget"}]}, {"name": "Plain", "id": "plain"}]})";
    };
    // `open` `depth` times, then `close` as often.
    auto nested = [](const std::string& open, int depth, const std::string& close) {
        // For "[", 3 and "]" this gives [[[]]]. The text is balanced, so depth is the only thing
        // wrong with it.
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    // The prefix for faults in the top-level object A. Faults of the scene itself have the path
    // "/", and an object without a name appears as "/?".
    const std::string at = "scenes/rt_case.json: /A: ";
    // Each text has a single fault. The whole numbers of 3000000000 lie past the int limits of
    // 2147483647 and -2147483648, and the lower limit itself is accepted further down. In the
    // nested objects each of the 10,000 repeats opens an object and an array, which makes 20,000
    // levels. The 300-letter texture name exceeds the usual 255-byte limit for a file name.
    const std::vector<Case> cases = {
        {"malformed JSON",
         R"({"objects": [{"name": "A",}]})",
         {"scenes/rt_case.json: malformed JSON", "line 1, column"}},
        {"unknown scene key", R"({"objets": []})", {"scenes/rt_case.json: /: objets: unknown key"}},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": [1, 0, 0]}]})", {at + "colour: unknown key"}},
        {"object without a name", R"({"objects": [{"id": "a"}]})", {"scenes/rt_case.json: /?: name: "}},
        {"position of 2 numbers",
         R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         {at + "position: expected [x, y, z]"}},
        {"unknown class",
         R"({"objects": [{"name": "A", "components": [{"class": "RtNoSuchClass"}]}]})",
         {at + "RtNoSuchClass: unknown component class"}},
        {"unknown component key",
         R"({"objects": [{"name": "A", "components": [{"class": "RtProbe", "feilds": {}}]}]})",
         {at + "RtProbe.feilds: unknown key"}},
        {"unknown field", probeWith(R"("cuont": 1)"), {at + "RtProbe.cuont: unknown field"}},
        {"int given a string", probeWith(R"("count": "three")"), {at + "RtProbe.count: expected an int", "\"three\""}},
        {"int given a fraction", probeWith(R"("count": 2.5)"), {at + "RtProbe.count: expected an int"}},
        {"int beyond the int range", probeWith(R"("count": 3000000000)"), {at + "RtProbe.count: expected an int"}},
        {"int below the int range", probeWith(R"("count": -3000000000)"), {at + "RtProbe.count: expected an int"}},
        {"float given a string", probeWith(R"("speed": "fast")"), {at + "RtProbe.speed: expected a number"}},
        {"bool given a number", probeWith(R"("flag": 1)"), {at + "RtProbe.flag: expected true or false"}},
        {"string given a number", probeWith(R"("label": 5)"), {at + "RtProbe.label: expected a string"}},
        {"vector of 2 numbers", probeWith(R"("offset": [1, 2])"), {at + "RtProbe.offset: expected [x, y, z]"}},
        {"vector with a string", probeWith(R"("offset": [1, "2", 3])"), {at + "RtProbe.offset: expected [x, y, z]"}},
        {"vector2 of 3 numbers", probeWith(R"("size": [1, 2, 3])"), {at + "RtProbe.size: expected [x, y]"}},
        {"colour of 2 numbers",
         probeWith(R"("tint": [1, 0])"),
         {at + "RtProbe.tint: expected [r, g, b] or [r, g, b, a]"}},
        {"colour of 5 numbers", probeWith(R"("tint": [1, 0, 0, 1, 1])"), {at + "RtProbe.tint: expected [r, g, b]"}},
        {"colour by name", probeWith(R"("tint": "red")"), {at + "RtProbe.tint: expected [r, g, b]"}},
        {"reference given a number", probeWith(R"("target": 3)"), {at + "RtProbe.target: expected an object id"}},
        {"dangling reference",
         probeWith(R"("target": "ghost")"),
         {at + "RtProbe.target: dangling reference", "\"ghost\""}},
        {"component reference to an object without that component",
         probeWith(R"("buddy": "plain")"),
         {at + "RtProbe.buddy: object \"plain\" has no component"}},
        {"dangling reference in an array",
         probeWith(R"("crowd": ["b", "ghost"])"),
         {at + "RtProbe.crowd: [1]: dangling reference", "\"ghost\""}},
        {"component array with an object without it",
         probeWith(R"("squad": ["b", "plain"])"),
         {at + "RtProbe.squad: [1]: object \"plain\" has no component"}},
        {"missing material",
         probeWith(R"("paint": "materials/rt_no_such_paint")"),
         {at + "RtProbe.paint: no material \"materials/rt_no_such_paint\""}},
        {"bad material file",
         probeWith(R"("paint": "materials/rt_bad_paint")"),
         {at + "RtProbe.paint: ", "rt_bad_paint.json: color"}},
        {"misspelt material key",
         probeWith(R"("paint": "materials/rt_misspelt_paint")"),
         {at + "RtProbe.paint: ", "rt_misspelt_paint.json: colour: unknown key"}},
        {"missing texture",
         probeWith(R"("skin": "textures/rt_no_such_skin")"),
         {at + "RtProbe.skin: no texture \"textures/rt_no_such_skin\""}},
        {"missing template",
         probeWith(R"("spawn": "templates/rt_no_such_car")"),
         {at + "RtProbe.spawn: no template \"templates/rt_no_such_car\""}},
        {"duplicate id",
         R"({"objects": [{"name": "A", "id": "a"}, {"name": "Z", "id": "a"}]})",
         {"scenes/rt_case.json: /Z: id: duplicate id \"a\""}},
        {"undeclared tag",
         R"({"objects": [{"name": "A", "tag": "Wizard"}]})",
         {at + "tag: tag \"Wizard\" is not declared"}},
        {"undeclared layer",
         R"({"objects": [{"name": "A", "layer": "Lava"}]})",
         {at + "layer: layer \"Lava\" is not declared"}},
        {"a number too large for a double",
         probeWith(R"("speed": 1e999)"),
         {"scenes/rt_case.json: malformed JSON", "number overflow"}},
        {"objects nested 20,000 deep",
         R"({"objects": [)" + nested(R"({"name": "N", "children": [)", 10000, "]}") + "]}",
         {"scenes/rt_case.json: nested deeper than 256 levels"}},
        {"a field holding JSON 100,000 deep",
         probeWith(R"("label": )" + nested("[", 100000, "]")),
         {"scenes/rt_case.json: nested deeper than 256 levels"}},
        {"a texture path the file system refuses",
         probeWith(R"("skin": "textures/)" + std::string(300, 'x') + "\""),
         {at + "RtProbe.skin: no texture \"textures/xxx"}},
        {"a material outside the assets folder",
         probeWith(R"("paint": "../assets/materials/rt_red")"),
         {at + "RtProbe.paint: no material \"../assets/materials/rt_red\": the path is outside the assets folder"}},
        {"a texture at an absolute path",
         probeWith(R"("skin": "/usr/share/pixmaps/debian-logo")"),
         {at + "RtProbe.skin: no texture \"/usr/share/pixmaps/debian-logo\": the path is outside the assets folder"}},
        {"error deep in the tree",
         R"({"objects": [{"name": "Root", "children": [{"name": "Mid", "children": [
             {"name": "Leaf", "components": [{"class": "RtProbe", "fields": {"count": true}}]}]}]}]})",
         {"scenes/rt_case.json: /Root/Mid/Leaf: RtProbe.count: expected an int"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = refusalOf(c.text);
        // An accepted text gives "", which would fail the fragment checks as well; this check says
        // plainly that nothing was refused.
        EXPECT_FALSE(message.empty()) << "accepted";
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // A fragment may appear anywhere in the message, so wording around it can change without
        // breaking the test, but file, object path and field must stay together as written.
        for (const auto& fragment : c.fragments) EXPECT_NE(message.find(fragment), std::string::npos) << message;
    }
    // The same shapes with good values build, so each refusal above is for its one fault.
    EXPECT_EQ(refusalOf(probeWith(R"("count": -2147483648, "target": "plain", "buddy": "b", "crowd": ["b", "plain"],
                                     "tint": [1, 0, 0, 0.5], "paint": "materials/rt_red")")),
              "");
    // Neither the refused texts nor the good one may leave objects in the world, since refusalOf
    // stages them and then drops them.
    EXPECT_EQ(world->liveObjectCount(), 0u);
    // A refusal travels by exception here, so parsing and building must not log it as well.
    EXPECT_EQ(logLines(), Names{});
}

class SceneTemplates : public SceneLoader {
protected:
    void SetUp() override {
        // The base has to be set up first, because the next lines use the world.
        SceneLoader::SetUp();
        std::string error;
        car = world->assets().get<rt::Template>("templates/rt_car", &error);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can dereference
        // car without checking it.
        ASSERT_NE(car, nullptr) << error;
    }
    std::shared_ptr<rt::Template> car;
};

TEST_F(SceneTemplates, AnInstanceIsBuiltAtTheGivenPlaceWithItsOwnReferences) {
    rt::SceneObject* first = world->instantiate(*car, {10, 0, 5}, rt::fromEuler({0, 90, 0}));
    rt::SceneObject* second = world->instantiate(*car, {-3, 0, 0}, rt::identityRotation());
    ASSERT_TRUE(first && second);
    // Two instances of two objects each, the car and its wheel.
    EXPECT_EQ(world->liveObjectCount(), 4u);

    struct Expected {
        rt::SceneObject* root;
        rt::Vec3 wheelAt;
    };
    // The wheel sits 2 along z from the root. The second car is not turned, so its wheel is at
    // (-3, 0, 0 + 2). The first is turned 90 degrees about y, which swings that offset onto x: (10
    // + 2, 0, 5).
    for (const auto& e : {Expected{first, {12, 0, 5}}, Expected{second, {-3, 0, 2}}}) {
        rt::Transform* wheel = e.root->transform().find("wheel");
        ASSERT_NE(wheel, nullptr);
        // Compared with a tolerance because the turned offset goes through sines and cosines and
        // need not be exact.
        EXPECT_LT(glm::length(wheel->position() - e.wheelAt), 1e-4f);
        RtProbe* probe = e.root->getComponent<RtProbe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->countAtAwake, 0) << "awake runs at instantiation";
        // The wheel was found under this very root, so a reference left pointing at the other
        // car's wheel would fail here. The buddy and crowd checks below follow the same idea.
        EXPECT_EQ(probe->target.get(), &wheel->object());
        EXPECT_EQ(probe->buddy.get(), wheel->object().getComponent<RtTarget>());
        ASSERT_EQ(probe->crowd.size(), 2u);
        EXPECT_EQ(probe->crowd[0].get(), e.root);
        EXPECT_EQ(probe->crowd[1].get(), &wheel->object());
    }

    // With no place given, the root keeps the position written in the template, which is (100,
    // 100, 100) here. The calls above replaced it.
    rt::SceneObject* inPlace = world->instantiate(*car);
    ASSERT_NE(inPlace, nullptr);
    EXPECT_EQ(inPlace->transform().position(), rt::Vec3(100, 100, 100));
}

TEST_F(SceneTemplates, ARefusedTemplateBuildsNothing) {
    auto broken = world->assets().get<rt::Template>("templates/rt_broken_car");
    ASSERT_NE(broken, nullptr);  // its names check out; its field values are read when it is built
    // A good car goes in first, so the count of 2 below shows both that the refused build added
    // nothing and that it left existing objects alone.
    world->instantiate(*car, {0, 0, 0}, rt::identityRotation());
    EXPECT_EQ(world->instantiate(*broken, {0, 0, 0}, rt::identityRotation()), nullptr);
    EXPECT_EQ(world->liveObjectCount(), 2u);
    const Names log = logLines();
    // Must stop the test on failure, because log[0] is read next.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("templates/rt_broken_car: /car: RtProbe.count: expected an int"), std::string::npos)
        << log[0];
    // Runs two frames so that any leftover of the failed build that only joins or leaves the world
    // during a frame would change the count.
    frames(2);
    EXPECT_EQ(world->liveObjectCount(), 2u);
}

}  // namespace
