#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform in a parent/child tree and
// a list of components. Objects are owned by the World; game code holds them through Ref.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace rt {

class Component;
class World;

class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& world() const { return world_; }
    const LifeToken& lifetime() const { return life_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        layer_ = layer;
        transform_.tellWatchers();
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switching on wakes the components that never woke; switching off stops their routines.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const;

    // Marks the object (with its children) to survive scene loads.
    void keepAcrossLoads() { survivesLoads_ = true; }
    bool survivesLoads() const;
    bool isDestroying() const { return destroying_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    // Adds a component made by the class registry (used by the scene loader).
    Component& addComponent(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    // The runtime's own bookkeeping: only the world and the transform tree change it.
    friend class World;
    friend class Transform;
    void onParentChanged();
    void markDestroying();
    void die();
    void makeLive() { live_ = true; }
    void dropDeadComponents();

    void updateActiveInHierarchy();
    void refreshActiveInHierarchy();

    World& world_;
    LifeToken life_ = std::make_shared<Lifetime>();
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesLoads_ = false;
    bool destroying_ = false;
    bool live_ = false;  // false while a scene or template is being built
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace rt

#include "platform/core/Component.h"

namespace rt {

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->setCallbackMask(callbackMask<T>());
    return static_cast<T&>(addComponent(std::move(component)));
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_) {
        if (c->isDestroying()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->isDestroying()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
        if (T* found = child->object().getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* own : getComponents<T>()) out.push_back(own);
    for (Transform* child : transform_.children()) {
        for (T* found : child->object().getComponentsInChildren<T>(includeInactive)) out.push_back(found);
    }
    return out;
}

}  // namespace rt
