// Object lifetime: destruction asked for in the middle of a frame, weak references across it,
// and scene loads that keep the objects marked to survive them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Registration.h"

namespace {

// Runs small scenes of journaling components through whole frames and checks when destruction and
// scene loads take hold. A test builds objects, asks for a destruction or a load, advances the
// world with frames(), then compares these journals, the weak references and the live object count
// with what it expects. The journals are shared by all RtVictim instances, whatever world they
// belong to, so SetUp empties them, and a test that swaps in a new world clears the ones it reads.
std::vector<std::string> g_updates;    // "name@frame"
std::vector<std::string> g_destroyed;  // one name per onDestroy

class RtVictim : public rt::Component {
public:
    // Registered in describe, so a scene file can preset it. The keeper in rt_objects_a starts
    // from 100 that way, which tells a survivor from a component created afresh.
    int hits = 0;
    rt::Ref<rt::SceneObject> takeAlong;  // destroyed from this one's onDestroy
    // Neither this nor starts is registered in describe: they count what this very instance went
    // through, so both still reading 1 after a load shows that the survivor was not set up a
    // second time.
    int awakes = 0;
    int starts = 0;

    void awake() override { ++awakes; }
    void start() override { ++starts; }
    void update() override {
        ++hits;
        g_updates.push_back(object().name() + "@" + std::to_string(world().time().frameCount));
    }
    void onDestroy() override {
        g_destroyed.push_back(object().name());
        // The check covers the default, empty reference. When it is set, a new destruction is
        // asked for while another is being carried out, and the tests expect both to finish in the
        // same frame.
        if (takeAlong) world().destroy(*takeAlong);
    }
    static void describe(rt::ClassBuilder<RtVictim>& c) {
        c.field("hits", &RtVictim::hits);
        c.field("takeAlong", &RtVictim::takeAlong);
    }
};

// Destroys its target in the update of the frame it is armed for.
class RtKiller : public rt::Component {
public:
    // Must refer to an existing object by the time armed is set, because update dereferences it
    // without a check.
    rt::Ref<rt::SceneObject> target;
    bool armed = false;
    void update() override {
        if (!armed) return;
        // Cleared before the request, so one arming gives one destroy call even when the killer
        // lives on, as it does with the target "late".
        armed = false;
        world().destroy(*target);
    }
};

// Counts, at the end of every frame (before destruction), how many watched objects are present.
class RtWitness : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> watched;
    std::vector<size_t> presentAtEndOfFrame;
    rt::Routine Watch() {
        // Has no exit and adds one entry per frame, so back() belongs to the frame that ran last.
        for (;;) {
            co_await rt::EndOfFrame{};
            presentAtEndOfFrame.push_back(static_cast<size_t>(
                std::count_if(watched.begin(), watched.end(), [](const auto& r) { return static_cast<bool>(r); })));
        }
    }
};

}  // namespace

RT_REGISTER_COMPONENT(RtVictim)

namespace {

using Names = std::vector<std::string>;

Names sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

class RuntimeObjects : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        g_updates.clear();
        g_destroyed.clear();
    }

    // Both journals record the object's name, so names within one world must differ for entries to
    // be told apart.
    rt::SceneObject& victim(const std::string& name, rt::SceneObject* parent = nullptr) {
        rt::SceneObject& o = world->createObject(name, parent);
        o.addComponent<RtVictim>();
        return o;
    }

    // Splits an entry at its first '@', so object names must not contain one. The comparison is
    // strict: for frame 3, "late@3" does not count and "late@4" does.
    static bool updatedAfter(const std::string& name, uint64_t frame) {
        return std::any_of(g_updates.begin(), g_updates.end(), [&](const std::string& u) {
            const auto at = u.find('@');
            return u.substr(0, at) == name && std::stoull(u.substr(at + 1)) > frame;
        });
    }
};

TEST_F(RuntimeObjects, DestructionAskedDuringUpdateTakesEffectAtTheEndOfTheFrame) {
    struct Case {
        const char* target;
        Names destroyed;
    };
    // The tree is parent > killer > grandkid, with early and late as separate roots. Creation
    // order gives the update order that the cases speak of.
    const std::vector<Case> cases = {
        {"killer", {"killer", "grandkid"}},            // itself, with its child
        {"late", {"late"}},                            // an object that updates after it
        {"early", {"early"}},                          // an object that updated before it
        {"parent", {"parent", "killer", "grandkid"}},  // its own parent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "destroys " << c.target);
        // A new world restarts the frame count, which the fixed frame numbers below depend on.
        // Clearing comes after the swap, so nothing the replaced world might have journaled stays
        // behind.
        world = makeWorld();
        g_updates.clear();
        g_destroyed.clear();
        std::map<std::string, rt::Ref<rt::SceneObject>> refs;
        refs["early"] = &victim("early");
        refs["parent"] = &victim("parent");
        refs["killer"] = &victim("killer", refs["parent"].get());
        refs["grandkid"] = &victim("grandkid", refs["killer"].get());
        refs["late"] = &victim("late");
        RtKiller& killer = refs["killer"]->addComponent<RtKiller>();
        killer.target = refs[c.target];
        RtWitness& witness = world->createObject("witness").addComponent<RtWitness>();
        for (const auto& [name, ref] : refs) witness.watched.push_back(ref);
        witness.startRoutine(witness.Watch());
        frames(2);

        // Two frames have run, so the request falls into the update of frame 3.
        killer.armed = true;
        frames(1);
        EXPECT_EQ(witness.presentAtEndOfFrame.back(), refs.size()) << "refs read absent before the frame ended";
        EXPECT_EQ(sorted(g_destroyed), sorted(c.destroyed));
        for (const auto& [name, ref] : refs) {
            const bool destroyed = std::count(c.destroyed.begin(), c.destroyed.end(), name) > 0;
            EXPECT_EQ(static_cast<bool>(ref), !destroyed) << name;
        }
        // The 1 stands for the witness, which is not in refs. For the target "killer" this gives 5
        // + 1 - 2 = 4.
        EXPECT_EQ(world->liveObjectCount(), refs.size() + 1 - c.destroyed.size());

        frames(3);
        for (const auto& [name, ref] : refs) {
            const bool destroyed = std::count(c.destroyed.begin(), c.destroyed.end(), name) > 0;
            // Frames 4 to 6 have run by now. Frame 3 is left out because a doomed object may have
            // updated in it before the request, as "early" does.
            EXPECT_EQ(updatedAfter(name, 3), !destroyed) << name;
        }
        EXPECT_EQ(g_destroyed.size(), c.destroyed.size()) << "onDestroy ran again";

        // Roots are enough, since children go with their parent. Calling destroy while walking the
        // object list relies on removal waiting for the end of the frame; removal on the spot
        // would change the list under the loop.
        for (const auto& o : world->objects()) {
            if (!o->parent()) world->destroy(*o);
        }
        frames(1);
        EXPECT_EQ(world->liveObjectCount(), 0u);
        // The journal was not cleared since the case began, so it must hold each of the five
        // victims once, whichever destruction took them. The witness has no RtVictim and leaves no
        // entry.
        EXPECT_EQ(sorted(g_destroyed), sorted({"early", "parent", "killer", "grandkid", "late"}));
    }
}

TEST_F(RuntimeObjects, OnDestroyRunsOnceHoweverOftenDestructionIsAsked) {
    struct Case {
        const char* what;
        std::function<void(rt::World&, rt::SceneObject& parent, rt::SceneObject& child, rt::SceneObject& other)> act;
        Names destroyed;
    };
    const std::vector<Case> cases = {
        {"the object twice",
         [](rt::World& w, auto& p, auto&, auto&) {
             w.destroy(p);
             w.destroy(p);
         },
         {"parent", "child"}},
        {"the component, then its object",
         [](rt::World& w, auto& p, auto&, auto&) {
             // The `template` keyword is needed because the parameter is declared auto, which
             // makes getComponent a dependent name.
             w.destroy(*p.template getComponent<RtVictim>());
             w.destroy(p);
         },
         {"parent", "child"}},
        {"the object, then its component",
         [](rt::World& w, auto& p, auto&, auto&) {
             // Fetched before the object is doomed, so the case does not depend on what a lookup
             // finds afterwards.
             RtVictim* v = p.template getComponent<RtVictim>();
             w.destroy(p);
             w.destroy(*v);
         },
         {"parent", "child"}},
        {"the child, then its parent",
         [](rt::World& w, auto& p, auto& c, auto&) {
             w.destroy(c);
             w.destroy(p);
         },
         {"parent", "child"}},
        {"an object whose onDestroy takes another along",
         [](rt::World& w, auto&, auto& c, auto& o) {
             c.template getComponent<RtVictim>()->takeAlong = &o;
             w.destroy(c);
         },
         {"child", "other"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world = makeWorld();
        g_destroyed.clear();
        rt::SceneObject& parent = victim("parent");
        rt::SceneObject& child = victim("child", &parent);
        rt::SceneObject& other = victim("other");
        frames(1);
        c.act(*world, parent, child, other);
        frames(1);
        EXPECT_EQ(sorted(g_destroyed), sorted(c.destroyed));
        // With three objects and two destroyed, one is left: "other" in the first four cases,
        // "parent" in the last.
        EXPECT_EQ(world->liveObjectCount(), 3 - c.destroyed.size());
        // One more frame would expose an onDestroy that is repeated late.
        frames(1);
        EXPECT_EQ(g_destroyed.size(), c.destroyed.size());
    }
}

TEST_F(RuntimeObjects, DestroyingAComponentLeavesItsObject) {
    rt::SceneObject& o = victim("holder");
    rt::Ref<RtVictim> component = o.getComponent<RtVictim>();
    frames(1);
    world->destroy(*component);
    EXPECT_EQ(o.getComponent<RtVictim>(), nullptr);  // gone for lookups at once
    EXPECT_TRUE(component);                          // the reference holds until the frame ends
    frames(1);
    EXPECT_FALSE(component);
    EXPECT_EQ(g_destroyed, Names{"holder"});
    EXPECT_EQ(world->find("holder"), &o);
    EXPECT_TRUE(o.components().empty());
    // The component was already doomed when frame 2 began, so its last update must be the one in
    // frame 1.
    EXPECT_FALSE(updatedAfter("holder", 1));
}

TEST_F(RuntimeObjects, ASceneLoadKeepsTheSurvivorsWithTheirState) {
    ASSERT_TRUE(world->loadSceneNow("rt_objects_a"));
    victim("codeKeeper").keepAcrossLoads();
    std::map<std::string, rt::Ref<rt::SceneObject>> refs;
    for (const auto& o : world->objects()) refs[o->name()] = o.get();
    // Four objects from the scene file plus codeKeeper. The map is keyed by name, so two objects
    // sharing a name would collapse into one entry and fail here.
    ASSERT_EQ(refs.size(), 5u);
    rt::Ref<RtVictim> keeper = refs["keeper"]->getComponent<RtVictim>();
    frames(2);
    EXPECT_EQ(keeper->hits, 102);  // 100 from the scene file, then two updates

    // Only requests the load: the old scene stays current, with all its objects, until the next
    // frame runs.
    world->loadScene("rt_objects_b");
    EXPECT_EQ(world->sceneName(), "rt_objects_a");
    EXPECT_EQ(world->liveObjectCount(), 5u);
    frames(1);
    EXPECT_EQ(world->sceneName(), "rt_objects_b");
    for (const char* kept : {"keeper", "keeperKid", "codeKeeper"}) EXPECT_TRUE(refs[kept]) << kept;
    for (const char* gone : {"local", "localKid"}) EXPECT_FALSE(refs[gone]) << gone;
    // localKid goes too, but only objects carrying an RtVictim write to this journal.
    EXPECT_EQ(g_destroyed, Names{"local"});
    ASSERT_TRUE(keeper);
    // One above 102: the keeper updated once in the frame of the load and was not set back to the
    // 100 of its file.
    EXPECT_EQ(keeper->hits, 103);
    EXPECT_EQ(keeper->awakes, 1);
    EXPECT_EQ(keeper->starts, 1);
    EXPECT_EQ(refs["keeperKid"]->parent(), refs["keeper"].get());
    ASSERT_NE(world->find("fresh"), nullptr);
    // Three survivors plus "fresh".
    EXPECT_EQ(world->liveObjectCount(), 4u);

    frames(1);
    EXPECT_EQ(keeper->hits, 104);
    EXPECT_EQ(world->find("fresh")->getComponent<RtVictim>()->hits, 1);
}

TEST_F(RuntimeObjects, ARefusedSceneLeavesTheCurrentSceneUntouched) {
    struct Case {
        const char* scene;
        Names fragments;  // what the one error line must name
    };
    // The bad-field fragment is one unbroken string, so it also fixes the order of file, object
    // path, field and complaint. The other cases accept their pieces in any order.
    const std::vector<Case> cases = {
        {"rt_objects_missing", {"rt_objects_missing.json", "cannot be read"}},
        {"rt_objects_broken", {"rt_objects_broken.json", "malformed JSON", "line 3"}},
        {"rt_objects_bad_field", {"rt_objects_bad_field.json: /ok/bad: RtVictim.hits: expected an int"}},
        {"rt_objects_bad_sky", {"rt_objects_bad_sky.json", "skybox", "materials/rt_no_such_sky"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        world = makeWorld();
        ASSERT_TRUE(world->loadSceneNow("rt_objects_a"));
        frames(1);
        std::vector<rt::Ref<rt::SceneObject>> before;
        for (const auto& o : world->objects()) before.push_back(o.get());
        g_destroyed.clear();
        rt::Log::clear();

        world->loadScene(c.scene);
        frames(1);
        EXPECT_EQ(world->sceneName(), "rt_objects_a");
        EXPECT_EQ(world->liveObjectCount(), before.size());
        for (const auto& ref : before) EXPECT_TRUE(ref);
        EXPECT_EQ(g_destroyed, Names{});
        const auto log = rt::Log::take();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].level, rt::LogLevel::Error);
        for (const auto& fragment : c.fragments)
            EXPECT_NE(log[0].text.find(fragment), std::string::npos) << log[0].text;

        // The same refusal by the immediate route, which also reports it through the return value.
        // The earlier take() emptied the log, so the single line expected next belongs to this
        // attempt.
        EXPECT_FALSE(world->loadSceneNow(c.scene));
        EXPECT_EQ(rt::Log::take().size(), 1u);
        EXPECT_EQ(world->liveObjectCount(), before.size());
    }
}

}  // namespace
