/*
 * Stores position, rotation and scale relative to the parent and works out world values by walking
 * up the chain on each request. World setters convert into the parent's space, store the local
 * value and call changed(). Each node also counts the watchers on itself and below, so that a
 * notice can pass over branches where nobody listens. Reparenting has to move that count from the
 * old chain of ancestors to the new one.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <string>

#include "platform/core/SceneObject.h"

namespace rt {

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// Multiplies axis by axis and ignores rotation. Under a parent scaled (2, 1, 1), an unscaled child
// turned 90 degrees about z still reports (2, 1, 1), though its own x axis now lies along the
// parent's y.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

// One level at a time: a parent's scale applies along the parent's axes, so a scaled parent with a
// turned child cannot be folded into one world rotation times one world scale.
Vec3 Transform::transformPoint(const Vec3& local) const {
    // Scale, then turn, then move: (1, 0, 0) with scale 2, 90 degrees about z and position (5, 0,
    // 0) becomes (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
    const Vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    // Undoes the outermost ancestor first, the reverse of transformPoint.
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero has no inverse; 0 stands in, so no infinity or NaN comes from the
    // division.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::setPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    changed();
}

void Transform::setRotation(const Quat& q) {
    // Normalized so that rounding does not build up over repeated turns.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    changed();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

void Transform::translate(const Vec3& delta, Space space) {
    // Turned but not scaled, so a Self move of length 1 covers one world unit at any scale.
    const Vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
    setPosition(position() + worldDelta);
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    const Quat r = fromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        setLocalRotation(localRotation_ * r);
    } else {
        setRotation(r * rotation());
    }
}

void Transform::rotateAround(const Vec3& point, const Vec3& axisOfTurn, float degrees) {
    const Quat r = angleAxis(degrees, axisOfTurn);
    // Turns the offset from the point: from (1, 0, 0) around the origin, 90 degrees about z leads
    // to (0, 1, 0).
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& upHint) {
    const Vec3 direction = target - position();
    // Too close to give a direction, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) return;
    setRotation(lookRotation(direction, upHint));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    // A parent taken from the object's own subtree would close a loop, and the walks up the chain
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // Read before relinking, since all three depend on the current parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Must run while parent_ still names the old chain. With 3 watchers in the subtree, each old
    // ancestor loses 3 and each new one gains 3.
    addWatchedAbove(-watchedBelow_);
    parent_ = parent;
    addWatchedAbove(watchedBelow_);
    ++changes_;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1, 1, 1);
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        // World scale 6 under a parent of scale 2 gives local 3; under a zero parent scale the
        // world value is stored unchanged.
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    // Comes after the relinking because the active flag is worked out from the new parent.
    owner_.onParentChanged();
    if (watchedBelow_) tellWatchers();
}

void Transform::watch(TransformWatcher& watcher) {
    watchers_.push_back(&watcher);
    ++watchedBelow_;
    addWatchedAbove(1);
}

void Transform::unwatch(TransformWatcher& watcher) {
    const auto found = std::find(watchers_.begin(), watchers_.end(), &watcher);
    // An unknown watcher must leave the counts alone, or ancestors would skip branches that still
    // have listeners.
    if (found == watchers_.end()) return;
    watchers_.erase(found);
    --watchedBelow_;
    addWatchedAbove(-1);
}

void Transform::tellWatchers() const {
    for (TransformWatcher* w : watchers_) w->transformChanged();
    for (const Transform* child : children_) {
        if (child->watchedBelow_) child->tellWatchers();
    }
}

void Transform::addWatchedAbove(int64_t count) {
    // Starts at the parent; watch and unwatch adjust the node's own count themselves.
    for (Transform* p = parent_; p; p = p->parent_) p->watchedBelow_ += count;
}

Transform* Transform::find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->object().name() != head) continue;
        if (slash == std::string::npos) return c;
        // On a miss the search goes on to the next sibling of the same name: "A/B" is found under
        // a second A when the first has no B.
        if (Transform* found = c->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts above the object, so it is not its own child; setParent tests that case separately.
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace rt
