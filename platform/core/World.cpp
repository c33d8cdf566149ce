#include "platform/core/World.h"

#include <algorithm>
#include <filesystem>

#include "platform/assets/LoadContext.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/assets/SceneFile.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"

namespace rt {
namespace {
World* g_current = nullptr;
constexpr size_t kUsualDestroys = 64;

// Counts the passes and loads on the stack: while any runs, loadSceneNow only queues its load.
struct Busy {
    explicit Busy(int& depth) : depth(depth) { ++depth; }
    ~Busy() { --depth; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    int& depth;
};

// Reads the lifetime through the pointer, so it has to run before the component's memory is freed.
template <class C>
void eraseDead(std::vector<C*>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](C* c) { return !c->lifetime()->alive; }), list.end());
}

// Parents come before their children, depth first: A with children B and C, and D under B, gives
// A, B, D, C.
void collectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) collectSubtree(child->object(), out);
}
}  // namespace

World::World(WorldOptions options)
    : random_(options.seed),
      assets_(options.assetsDir.empty() ? defaultAssetsDir() : options.assetsDir),
      prefs_(options.prefs ? std::move(options.prefs) : makeMemoryStore()),
      dataDir_(options.dataDir.empty() ? defaultDataDir() : options.dataDir),
      audio_(std::make_unique<AudioSystem>(*this)),
      physics_(std::make_unique<Physics>(*this)),
      input_(std::make_unique<Input>()) {
    g_current = this;
    // Room for what a frame usually destroys, so that destroying in play allocates nothing (the
    // queues trade storage with their batches).
    for (auto* list : {&destroyQueue_, &destroyingRoots_}) list->reserve(kUsualDestroys);
    for (auto* list : {&componentDestroyQueue_, &destroyingComponents_}) list->reserve(kUsualDestroys);
    addSystem(*input_);  // first, so input is sampled before any other system's sampleInput
    addSystem(*physics_);
    services_ = std::make_unique<PlatformServices>(*this);
}

World::~World() {
    ++busy_;  // an onDestroy that loads a scene loads nothing
    for (auto& o : objects_) {
        if (!o->isDestroying()) destroy(*o);
    }
    processDestruction();
    prefs_->flush();
    if (g_current == this) g_current = nullptr;
}

World* World::current() { return g_current; }

// Walks by index because a callback may append to the list and move its storage.
template <class Callback>
void World::runPhase(std::vector<Component*>& list, Callback callback) {
    const size_t count = list.size();  // what is added during the pass waits for the next
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->runsCallbacks()) callback(*c);
    }
}

// The frame order. Everything the runtime does in a frame happens here, in this order.
void World::frame(float realDeltaSeconds) {
    time_.unscaledDeltaTime = realDeltaSeconds;
    time_.unscaledTime += realDeltaSeconds;
    // Under a full-screen ad the game stands still, as a phone pauses an app under one: no game
    // time, no steps, updates, calls or loads, its sounds held; only the ad runs and is drawn.
    const bool suspended = services_->adCoversScreen();
    audio_->suspended = suspended;
    if (suspended) {
        time_.deltaTime = 0;
        for (auto* s : systems_) s->sampleInput();
        for (auto* s : systems_) s->render();
        processDestruction();
        prefs_->endFrame();
        return;
    }
    // 1. clocks (the unscaled clock advanced above). Clamped after scaling as well: a large time
    // scale must not run a frame of thousands of fixed steps. Below the clamp the scaled time is
    // the same product as ever, to the bit.
    time_.deltaTime =
        std::min(std::min(realDeltaSeconds, time_.maximumDeltaTime) * time_.timeScale, time_.maximumDeltaTime);
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    {
        const Busy passes(busy_);                   // while they run, a load only queues (see loadSceneNow)
        for (auto* s : systems_) s->sampleInput();  // 2. input, once a frame
        runFixedSteps();                            // 3. fixed steps, physics, contacts
        runStarts();                                // 4. starts, then updates
        runPhase(updateList_, [](Component& c) { c.update(); });
        scheduler_.runDueCalls(time_.time);  // 5. delayed calls, routines
        scheduler_.resumeTimedRoutines(time_.time, time_.frameCount);
        runPhase(lateUpdateList_, [](Component& c) { c.lateUpdate(); });    // 6. late updates
        for (auto* s : systems_) s->render();                               // 7. render
        scheduler_.resumeEndOfFrameRoutines(time_.time, time_.frameCount);  // 8. end of frame
        processDestruction();                                               // 9. destruction
    }
    processSceneLoad();  // 10. a pending scene load
    prefs_->endFrame();  // 11. this frame's saved-game writes
}

void World::runFixedSteps() {
    const double frameTime = time_.time;
    const float frameDelta = time_.deltaTime;
    // A small tolerance so that float frame times that add up to a step boundary reach it.
    while (time_.fixedTime + time_.fixedDeltaTime <= frameTime + 1e-7) {
        time_.fixedTime += time_.fixedDeltaTime;
        // During a step, callbacks read the step's time and delta; the frame's own values are put
        // back after the loop.
        time_.time = time_.fixedTime;
        time_.deltaTime = time_.fixedDeltaTime;
        time_.inFixedStep = true;
        runStarts();
        runPhase(fixedUpdateList_, [](Component& c) { c.fixedUpdate(); });
        for (auto* s : systems_) s->stepPhysics(time_.fixedDeltaTime);
        for (auto* s : systems_) s->dispatchContacts();
        time_.inFixedStep = false;
    }
    time_.time = frameTime;
    time_.deltaTime = frameDelta;
}

// The three lists trade their storage, so that a steady frame allocates nothing here.
void World::runStarts() {
    startBatch_.swap(pendingStart_);
    startWaiting_.clear();
    for (Component* c : startBatch_) {
        if (!c->lifetime()->alive || c->isDestroying()) continue;
        if (!c->isActiveAndEnabled()) {
            startWaiting_.push_back(c);
            continue;
        }
        c->markStarted();
        c->start();
    }
    // Components added while starting wait for the next pass, after the older ones.
    startWaiting_.insert(startWaiting_.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(startWaiting_);
    startBatch_.clear();
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    ++objectsMade_;
    SceneObject& object = *objects_.back();
    object.makeLive();
    if (parent) object.transform().setParent(&parent->transform(), false);
    return object;
}

void World::componentAdded(Component& component) {
    ++componentsMade_;
    const uint32_t mask = component.callbackMask();
    if (mask & kUpdate) updateList_.push_back(&component);
    if (mask & kLateUpdate) lateUpdateList_.push_back(&component);
    if (mask & kFixedUpdate) fixedUpdateList_.push_back(&component);
    if (component.object().activeInHierarchy()) {
        component.markWoke();
        pendingStart_.push_back(&component);
        component.awake();
    }
}

void World::wake(SceneObject& object) {
    // Index loop: awake may add components to this object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        // Awake runs once per component, however often its object is switched on. Components added
        // by an awake on an active object were already woken by componentAdded and are skipped
        // here.
        if (c.woke() || c.isDestroying()) continue;
        c.markWoke();
        pendingStart_.push_back(&c);
        c.awake();
    }
}

template <class Visit>
void World::visitSubtree(SceneObject& root, Visit visit) {
    // By index: a nested visit appends its own list behind this one (which may move the storage)
    // and takes it off again when it ends.
    struct Listed {
        std::vector<SceneObject*>& list;
        const size_t start;
        ~Listed() { list.resize(start); }
    } listed{subtrees_, subtrees_.size()};
    collectSubtree(root, subtrees_);
    const size_t end = subtrees_.size();
    for (size_t i = listed.start; i < end; ++i) visit(*subtrees_[i]);
}

void World::objectActivated(SceneObject& object) {
    visitSubtree(object, [this](SceneObject& o) {
        if (o.activeInHierarchy() && !o.isDestroying()) wake(o);
    });
}

void World::objectDeactivated(SceneObject& object) {
    visitSubtree(object, [this](SceneObject& o) {
        for (const auto& c : o.components()) scheduler_.stopRoutines(*c, nullptr);
    });
}

// The mark keeps an object from being queued twice. Children are not queued; processDestruction
// gathers them when it runs.
void World::destroy(SceneObject& object) {
    if (object.isDestroying()) return;
    object.markDestroying();
    destroyQueue_.push_back(&object);
}

void World::destroy(Component& component) {
    if (component.isDestroying()) return;
    component.markDestroying();
    componentDestroyQueue_.push_back(&component);
}

void World::processDestruction() {
    bool anything = false;
    // onDestroy may destroy more; run until nothing is left.
    // The batches and the subtrees are kept for their storage: destroying allocates nothing.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        anything = true;
        destroyingComponents_.swap(componentDestroyQueue_);
        for (Component* c : destroyingComponents_) {
            if (!c->lifetime()->alive) continue;
            if (c->woke()) c->onDestroy();
            scheduler_.forget(*c);
            c->die();
        }
        destroyingComponents_.clear();
        destroyingRoots_.swap(destroyQueue_);
        for (SceneObject* root : destroyingRoots_) {
            if (!root->lifetime()->alive) continue;
            visitSubtree(*root, [this](SceneObject& o) {
                for (const auto& c : o.components()) {
                    if (!c->lifetime()->alive) continue;
                    c->markDestroying();
                    if (c->woke()) c->onDestroy();
                    scheduler_.forget(*c);
                    c->die();
                }
                for (auto* s : systems_) s->objectDestroyed(o);
                o.die();
            });
            root->transform().setParent(nullptr, true);
        }
        destroyingRoots_.clear();
    }
    if (!anything) return;
    eraseDead(pendingStart_);
    eraseDead(updateList_);
    eraseDead(lateUpdateList_);
    eraseDead(fixedUpdateList_);
    for (auto& o : objects_) o->dropDeadComponents();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<SceneObject>& o) { return !o->lifetime()->alive; }),
                   objects_.end());
}

// With several matches the oldest in objects_ wins. Staged objects are not found until commit has
// moved them in.
SceneObject* World::find(const std::string& name) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy() && !o->isDestroying() && o->name() == name) return o.get();
    }
    return nullptr;
}

SceneObject* World::findWithTag(const std::string& tag) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy() && !o->isDestroying() && o->tag() == tag) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_) {
        if (o->activeInHierarchy() && !o->isDestroying() && o->tag() == tag) out.push_back(o.get());
    }
    return out;
}

void World::removeSystem(WorldSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

// --- scenes and templates ---

SceneObject* World::build(const ObjectDesc& desc, const std::string& file, const Vec3* position, const Quat* rotation) {
    const Busy busy(busy_);  // an awake that loads a scene must not destroy what is being woken
    std::vector<std::unique_ptr<SceneObject>> staged;
    SceneObject* root = buildStaged(*this, {&desc}, file, staged).front();  // throws LoadFailure
    if (position) root->transform().setLocalPosition(*position);
    if (rotation) root->transform().setLocalRotation(*rotation);
    commit(staged);
    return root;
}

void World::commit(std::vector<std::unique_ptr<SceneObject>>& staged) {
    std::vector<SceneObject*> order;
    for (auto& o : staged) {
        order.push_back(o.get());
        objects_.push_back(std::move(o));
    }
    objectsMade_ += order.size();
    subtrees_.reserve(objects_.size());
    for (SceneObject* o : order) {
        o->makeLive();
        componentsMade_ += o->components().size();
        for (const auto& c : o->components()) {
            const uint32_t mask = c->callbackMask();
            if (mask & kUpdate) updateList_.push_back(c.get());
            if (mask & kLateUpdate) lateUpdateList_.push_back(c.get());
            if (mask & kFixedUpdate) fixedUpdateList_.push_back(c.get());
        }
    }
    for (SceneObject* o : order) {
        if (o->lifetime()->alive && o->activeInHierarchy() && !o->isDestroying()) wake(*o);
    }
}

SceneObject* World::instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation) {
    try {
        return build(tmpl.root(), tmpl.path(), &position, &rotation);
    } catch (const LoadFailure& failure) {
        Log::error(failure.what());
        return nullptr;
    }
}

SceneObject* World::instantiate(const Template& tmpl) {
    return instantiate(tmpl, tmpl.root().position, fromEuler(tmpl.root().eulerAngles));
}

// The last request before the load wins, and an empty name requests nothing.
void World::loadScene(const std::string& name) { pendingScene_ = name; }

bool World::sceneExists(const std::string& name) const {
    std::error_code error;  // a name the file system refuses (too long, ...) names no scene
    return isSceneName(name) && std::filesystem::is_regular_file(sceneFilePath(assets_.project(), name), error);
}

void World::processSceneLoad() {
    if (pendingScene_.empty()) return;
    const std::string name = std::exchange(pendingScene_, {});
    loadNow(name);
}

bool World::loadSceneNow(const std::string& name) {
    if (busy_ > 0) {
        loadScene(name);
        return true;
    }
    return loadNow(name);
}

bool World::loadNow(const std::string& name) {
    if (!isSceneName(name)) {
        Log::error("scene \"" + name + "\" not loaded: a scene name holds no folder");
        return false;
    }
    const Busy busy(busy_);
    try {
        const SceneDescription scene = parseSceneFile(assets_.project(), name);
        return replaceScene(scene);
    } catch (const LoadFailure& failure) {
        Log::error(std::string("scene \"") + name + "\" not loaded: " + failure.what());
        return false;
    }
}

bool World::replaceScene(const SceneDescription& scene) {
    std::vector<std::unique_ptr<SceneObject>> staged;
    std::vector<const ObjectDesc*> roots;
    for (const auto& root : scene.objects) roots.push_back(&root);
    // Everything that can throw LoadFailure, the skybox included, comes before the first destroy,
    // so a refused scene leaves the current one running.
    buildStaged(*this, roots, scene.file, staged);  // throws LoadFailure
    std::shared_ptr<Material> skybox;
    if (!scene.skybox.empty()) {
        std::string error;
        skybox = assets_.get<Material>(scene.skybox, &error);
        if (!skybox) throw LoadFailure(scene.file + ": /: skybox: " + error);  // like any asset field
    }
    for (auto& o : objects_) {
        // Only roots are asked: children stay or go with their root.
        if (!o->transform().parent() && !o->survivesLoads()) destroy(*o);
    }
    processDestruction();
    // Drops requests made by the old scene's onDestroy. One made by an awake in commit below is
    // kept for a later frame.
    pendingScene_.clear();
    sceneName_ = scene.name;
    ++sceneLoads_;
    // Null when the scene names no skybox, which removes the previous scene's.
    renderSettings_.skybox = skybox;
    commit(staged);
    return true;
}

}  // namespace rt
