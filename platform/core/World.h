#pragma once
// The world: every live scene object, the frame function, scenes, lookups, time and services.
// One world runs at a time; `World::current()` is it (the generic singleton's lookup needs it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/ScreenEdges.h"
#include "platform/core/Time.h"
#include "platform/core/WorldSystem.h"

namespace rt {

class PreferenceStore;
class Template;
class Material;
class AudioSystem;
class Physics;
class Input;
class PlatformServices;
struct ObjectDesc;
struct SceneDescription;

struct RenderSettings {
    std::shared_ptr<Material> skybox;
};

struct WorldOptions {
    std::string assetsDir;                   // empty: defaultAssetsDir()
    std::unique_ptr<PreferenceStore> prefs;  // null: an in-memory store
    std::string dataDir;                     // the app's persistent data folder; empty: defaultDataDir()
    uint64_t seed = 1;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();

    // --- the frame (the one place the frame order is written down) ---
    void frame(float realDeltaSeconds);

    // --- objects ---
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Takes effect at the end of the frame; the object and its children then read as absent.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    SceneObject* instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation);
    SceneObject* instantiate(const Template& tmpl);

    // Lookups see active objects only, across the scene and the objects kept across loads.
    SceneObject* find(const std::string& name) const;
    SceneObject* findWithTag(const std::string& tag) const;
    std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    size_t liveObjectCount() const { return objects_.size(); }
    // Scene objects made so far, by createObject, instantiation and scene loads.
    uint64_t objectsMade() const { return objectsMade_; }
    // Components made so far: added by code, instantiated or loaded.
    uint64_t componentsMade() const { return componentsMade_; }

    // --- scenes ---
    // Replaces the current scene at the end of this frame; the objects kept across loads stay.
    void loadScene(const std::string& name);
    // Loads at once (start-up and tests); false, with one error line, when the file is refused.
    // Called while a frame or a load runs (from a component's callback, a delayed call, an awake)
    // it only queues the load, as loadScene does, since the running pass still holds the objects
    // a load destroys; it then returns true, and the load (or its refusal) comes at the frame's end.
    bool loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    // Scenes loaded so far: a new value means a new scene (also when the same one is reloaded).
    uint64_t sceneLoadCount() const { return sceneLoads_; }
    bool sceneExists(const std::string& name) const;

    // --- services ---
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    PreferenceStore& prefs() { return *prefs_; }
    // The app's persistent data folder (the saved game's, and where screenshots go).
    const std::string& dataDir() const { return dataDir_; }
    Assets& assets() { return assets_; }
    const ProjectSettings& project() const { return assets_.project(); }
    RenderSettings& renderSettings() { return renderSettings_; }
    AudioSystem& audio() { return *audio_; }
    Physics& physics() { return *physics_; }
    Input& input() { return *input_; }
    // The ads SDK and the leaderboard, with their settings.
    PlatformServices& services() { return *services_; }
    // Screen pixels; the window build sets the window's size.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    // The strips of the screen a banner takes: the UI is laid out in the rest (UiLayout.h).
    ScreenEdges reservedEdges() const { return reservedEdges_; }
    void setReservedEdges(ScreenEdges edges) { reservedEdges_ = edges; }
    void addSystem(WorldSystem& system) { systems_.push_back(&system); }
    void removeSystem(WorldSystem& system);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void setKeepScreenAwake(bool keep) { keepScreenAwake_ = keep; }
    bool keepScreenAwake() const { return keepScreenAwake_; }

    // Builds an object tree from a description; throws LoadFailure and builds nothing on error.
    SceneObject* build(const ObjectDesc& desc, const std::string& file, const Vec3* position, const Quat* rotation);

private:
    // What objects tell the world as components come and objects switch on and off.
    friend class SceneObject;
    void componentAdded(Component& component);
    void objectActivated(SceneObject& object);
    void objectDeactivated(SceneObject& object);

    bool loadNow(const std::string& name);
    void runStarts();
    template <class Callback>
    void runPhase(std::vector<Component*>& list, Callback callback);
    void runFixedSteps();
    void processDestruction();
    void processSceneLoad();
    bool replaceScene(const SceneDescription& scene);
    void commit(std::vector<std::unique_ptr<SceneObject>>& staged);
    void wake(SceneObject& object);
    // Calls `visit` on the object and everything below it, listed before the first call.
    template <class Visit>
    void visitSubtree(SceneObject& root, Visit visit);

    Time time_;
    Scheduler scheduler_;
    Random random_;
    Assets assets_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::string dataDir_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Input> input_;
    Vec2 screenSize_{1280, 720};
    ScreenEdges reservedEdges_;
    RenderSettings renderSettings_;
    std::vector<WorldSystem*> systems_;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_, startWaiting_;  // runStarts' own, kept for their storage
    std::vector<Component*> updateList_, lateUpdateList_, fixedUpdateList_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<Component*> destroyingComponents_;  // processDestruction's own, kept for their storage
    std::vector<SceneObject*> destroyingRoots_;
    // visitSubtree's lists, one after another as the visits nest (a wake may switch on more),
    // kept with room for every object: switching objects on and off allocates nothing.
    std::vector<SceneObject*> subtrees_;
    std::string sceneName_;
    uint64_t sceneLoads_ = 0;
    uint64_t objectsMade_ = 0;
    uint64_t componentsMade_ = 0;
    std::string pendingScene_;
    int busy_ = 0;  // passes and loads running: see loadSceneNow
    bool quitRequested_ = false;
    bool keepScreenAwake_ = false;
    std::unique_ptr<PlatformServices> services_;  // last: it leaves systems_ when it goes
};

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* found = o->getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* found : o->getComponents<T>()) out.push_back(found);
    }
    return out;
}

}  // namespace rt
