/*
 * Keeps a scene object's active state, life flags and component list in step with its place in the
 * transform tree. A change of its own flag and a change of parent end in the same recomputation,
 * which runs down the whole subtree; the world is then told about the object where the change
 * began. Until the object is live the flags still change, but the world hears nothing.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/World.h"

namespace rt {

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // The life token is shared and can outlive the object, so it is cleared before the members are
    // torn down.
    die();
    for (auto& c : components_) c->die();
}

SceneObject* SceneObject::parent() const { return transform_.parent() ? &transform_.parent()->object() : nullptr; }

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    updateActiveInHierarchy();
    transform_.tellWatchers();
}

void SceneObject::onParentChanged() { updateActiveInHierarchy(); }

// Recomputes the subtree's active-in-hierarchy flags and tells the world when this object
// switched: a switch on wakes what never woke, a switch off stops routines.
void SceneObject::updateActiveInHierarchy() {
    const bool was = activeInHierarchy_;
    refreshActiveInHierarchy();
    if (!live_ || was == activeInHierarchy_) return;
    if (activeInHierarchy_) {
        world_.objectActivated(*this);
    } else {
        world_.objectDeactivated(*this);
    }
}

void SceneObject::refreshActiveInHierarchy() {
    const SceneObject* p = parent();
    // Reads the parent's stored flag instead of walking up, so a parent must be refreshed before
    // its children. A child with activeSelf_ true under an inactive parent gets false.
    activeInHierarchy_ = activeSelf_ && (!p || p->activeInHierarchy_);
    for (auto& c : components_) c->refreshRunnable();
    for (Transform* child : transform_.children()) child->object().refreshActiveInHierarchy();
}

bool SceneObject::survivesLoads() const {
    for (const SceneObject* o = this; o; o = o->parent()) {
        if (o->survivesLoads_) return true;
    }
    return false;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    // Attached and listed before the world hears of it. Moving the unique_ptr leaves the component
    // where it is, so `added` stays valid.
    added.attach(*this);
    components_.push_back(std::move(component));
    if (live_) world_.componentAdded(added);
    return added;
}

void SceneObject::markDestroying() {
    destroying_ = true;
    for (auto& c : components_) c->markDestroying();
    for (Transform* child : transform_.children()) child->object().markDestroying();
}

void SceneObject::die() { life_->alive = false; }

void SceneObject::dropDeadComponents() {
    // Erasing frees the components; the survivors keep their order.
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](const std::unique_ptr<Component>& c) { return !c->lifetime()->alive; }),
                      components_.end());
}

}  // namespace rt
