#pragma once
// A component of which exactly one instance lives for the whole run: found or created on first
// access to `Instance()`, kept across scene loads; a later duplicate removes itself on wake.
#include <mutex>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace detail {
// The type's name as the log lines show it ("GameManager").
std::string singletonTypeName(const std::type_info& type);
}  // namespace detail

template <class T>
class Singleton : public rt::Component {
public:
    static T* Instance();

    void awake() override;
    // Does nothing: the instance lives until the process ends.
    void onDestroy() override {}

    static inline bool applicationIsQuitting = false;

protected:
    virtual void Init() {}

    static inline rt::Ref<T> _instance;
    static inline std::recursive_mutex _lock;  // re-entrant: a wake handler may ask for the instance
};

template <class T>
T* Singleton<T>::Instance() {
    static const std::string typeName = detail::singletonTypeName(typeid(T));
    if (applicationIsQuitting) {
        rt::Log::warning("[Singleton] Instance '" + typeName +
                         "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (_instance) return _instance.get();
    rt::World* world = rt::World::current();
    if (!world) return nullptr;
    const auto found = world->findObjectsOfType<T>();
    _instance = found.empty() ? nullptr : found.front();
    if (found.size() > 1) {
        rt::Log::error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopening the scene might fix it.");
        return _instance.get();
    }
    if (!_instance) {
        rt::SceneObject& holder = world->createObject("(singleton) " + typeName);
        T& created = holder.addComponent<T>();  // wakes here and becomes the instance
        _instance = &created;
        holder.keepAcrossLoads();
        rt::Log::info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + holder.name() +
                      "' was created to survive scene loads.");
    } else {
        rt::Log::info("[Singleton] Using instance already created: " + _instance->object().name());
    }
    return _instance.get();
}

template <class T>
void Singleton<T>::awake() {
    T* self = static_cast<T*>(this);
    if (!_instance) {
        _instance = self;
        Init();
    } else if (_instance.get() != self) {
        rt::Log::info("[Singleton] _instance != this: " + _instance->object().name());
        world().destroy(object());
    } else {
        Init();
    }
    object().keepAcrossLoads();
}
