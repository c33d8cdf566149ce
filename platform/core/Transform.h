#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace rt {

class SceneObject;

enum class Space { Self, World };

// Told when what a transform's world pose, scale or chain of parents is made of changed (its
// own values, a parent's, a re-parenting), and when its object was switched on or off or moved
// to another layer: for a reader that keeps what it read until told.
class TransformWatcher {
public:
    virtual void transformChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        changed();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        changed();
    }
    // Counts the changes of the local values and of the parent: while the counts of a transform
    // and of its parents are as they were, so are its world pose and scale.
    uint64_t changes() const { return changes_; }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { setLocalRotation(fromEuler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(fromEuler(e)); }

    Vec3 forward() const { return rotation() * axis::forward; }
    Vec3 right() const { return rotation() * axis::right; }
    Vec3 up() const { return rotation() * axis::up; }

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }

    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void lookAt(const Vec3& target, const Vec3& upHint = axis::up);

    Transform* parent() const { return parent_; }
    // Re-parents (nullptr: to the root). With `keepWorld` the world position, rotation and
    // scale stay as they were; otherwise the local values stay.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // A descendant by a path of names separated by '/', e.g. "Wheels/front wheel".
    Transform* find(const std::string& path) const;
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;

    // A watcher is told about this transform and its parents until it stops watching; it stops
    // before it or the transform goes.
    void watch(TransformWatcher& watcher);
    void unwatch(TransformWatcher& watcher);
    // Tells the watchers of this transform and of every transform below it.
    void tellWatchers() const;

private:
    void changed() {
        ++changes_;
        if (watchedBelow_) tellWatchers();
    }
    void addWatchedAbove(int64_t count);

    SceneObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    uint64_t changes_ = 0;
    std::vector<Transform*> children_;
    std::vector<TransformWatcher*> watchers_;
    int64_t watchedBelow_ = 0;  // watchers of this transform and of those below it
};

}  // namespace rt
