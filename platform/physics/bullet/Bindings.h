#pragma once
// The backend's record of each physics component: what its Bullet objects were built from, and
// the objects. Records live in the Backend in creation order (their `serial`); a component points
// at its record until it is destroyed, when the record forgets it (`component` becomes null) and
// is dropped at the next refresh.
//
// Bullet objects carry their record: a body's compound has user index kBodyObject and points at
// its BodyBinding; a standalone collider's object (static colliders, and triggers, which follow
// their object) has kColliderObject and points at its ColliderBinding. Every collider shape
// points at its ColliderBinding too, for the compound child-pair filter.
//
// Each refresh reads again only what may have changed: a collider is looked at only after it was
// told of a change (a setter of its fields, its switch, a change of its transforms, its object's
// switch or layer: ColliderBinding::markChanged) or a body came or went, and one whose transforms
// (its own and its parents', by their change counts), body, switches and fields are as at the
// last read asks for what it asked for then; a body whose transforms are as it last wrote or followed them is
// where the simulation has it; a joint's settings are applied when they differ from the last.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/ChainStamp.h"
#include "platform/physics/bullet/JointFactory.h"

namespace rt {
class RigidBody;
class Joint;
class SceneObject;
}  // namespace rt

namespace rt::bullet {

struct BodyBinding;
class CollisionFilter;

enum class Mobility { Static, Kinematic, Dynamic };
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

// What a collider asks for, read from its component and object at each refresh.
struct ColliderState {
    ShapeParams params;
    bool trigger = false;
    int layer = 0;
    bool active = false;
    BodyBinding* owner = nullptr;  // the attached body's record
    Vec3 scale{1, 1, 1};
    // Standalone: the world pose. On a body: the pose in the body object's frame.
    Vec3 position{0, 0, 0};
    Quat rotation = identityRotation();

    // Whether the shape or where it belongs differ (the pose and layer aside).
    bool sameShape(const ColliderState& o) const {
        return active == o.active && params == o.params && scale == o.scale && trigger == o.trigger && owner == o.owner;
    }
    bool samePose(const ColliderState& o) const { return position == o.position && rotation == o.rotation; }
    // Standalone colliders: solid ones without a body and every trigger.
    bool standalone() const { return !owner || trigger; }
    bool compoundChild() const { return active && !standalone(); }
};

struct ColliderBinding final : TransformWatcher {
    // Lists the collider for the next refresh to look at, once.
    void markChanged() {
        if (listed || !changedList) return;
        listed = true;
        changedList->push_back(this);
    }
    void transformChanged() override { markChanged(); }

    // First, together, what the check of a listed collider reads (ColliderTable::mayHaveChanged):
    // the component, its object, and what `wanted` was read from.
    Collider* component = nullptr;
    const SceneObject* holder = nullptr;  // the component's object
    uint64_t ownerEpoch = ~0ull;          // see cachedOwner
    ChainStamp wantedFrom;                // the object's transforms when `wanted` was read
    bool switchedOn = false;              // component enabled and object active then
    ColliderState wanted;                 // read at the start of a refresh
    ColliderState built;                  // what the Bullet side holds now
    bool reshape = false;                 // wanted differs from built beyond a standalone collider's pose
    bool listed = false;                  // on `changedList`, waiting for the next refresh
    std::vector<ColliderBinding*>* changedList = nullptr;
    uint64_t serial = 0;
    const CollisionFilter* filter = nullptr;
    float volume = 0.0f;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;    // null while the collider takes no part
    std::unique_ptr<btCollisionObject> object;  // standalone colliders only
    // The owner found for the parent chain of `wantedFrom`, while no body came or went.
    BodyBinding* cachedOwner = nullptr;
    bool warned = false;
};

// A body's settings as last applied to Bullet.
struct BodySettings {
    float mass = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool useGravity = true;
    bool kinematic = false;
    int constraints = 0;
    float maxAngularVelocity = 0.0f;
    bool operator==(const BodySettings&) const = default;
};

struct BodyBinding {
    RigidBody* component = nullptr;
    uint64_t serial = 0;
    std::unique_ptr<btRigidBody> body;                   // kept across rebuilds, so velocities survive
    std::unique_ptr<btCollisionShape> shape;             // compound of the solid colliders, or empty
    std::vector<ColliderBinding*> children;              // by compound child index
    btTransform principal = btTransform::getIdentity();  // the body's frame in its object's frame
    btVector3 inertiaPerKg{0.1f, 0.1f, 0.1f};
    BodySettings applied;
    bool inWorld = false;
    bool stale = true;        // its colliders changed: rebuild before the next step
    uint32_t generation = 0;  // bumped whenever it leaves the world; joints then rebuild
    // The object pose the simulation last wrote (dynamic) or followed (kinematic).
    Vec3 poseWrittenPosition{0, 0, 0};
    Quat poseWrittenRotation = identityRotation();
    ChainStamp poseWrittenFrom;  // the object's transforms just after that pose
    Vec3 velocityBeforeStep{0, 0, 0};
    // Asked by a car on the body (CarTable): its frame keeps the object's axes, along which the
    // wheels and the roll are reckoned, and its centre of mass moves by the offset (object frame).
    bool keepsObjectAxes = false;
    Vec3 centerOfMassOffset{0, 0, 0};

    Mobility mobility() const { return applied.kinematic ? Mobility::Kinematic : Mobility::Dynamic; }
};

struct JointBinding {
    Joint* component = nullptr;
    uint64_t serial = 0;
    JointKind kind = JointKind::Fixed;
    // The body on the joint's object, found while no body came or went.
    uint64_t ownEpoch = ~0ull;
    BodyBinding* ownFound = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    JointSettings applied;  // to `constraint`; none when just made
    BodyBinding* own = nullptr;
    BodyBinding* connected = nullptr;  // null: the world
    uint32_t ownGeneration = 0;
    uint32_t connectedGeneration = 0;
    // The joint frame in the own object's frame and in the connected object's (or the world's),
    // fixed when the joint is first made for that connected body.
    bool framesKnown = false;
    const RigidBody* framesConnectedTo = nullptr;
    btTransform frameInOwnObject;
    btTransform frameInConnected;
    bool warned = false;
};

// What a Bullet collision object stands for.
struct ObjectInfo {
    BodyBinding* body = nullptr;          // the body it is or moves with
    ColliderBinding* collider = nullptr;  // standalone: its one collider
    Mobility mobility = Mobility::Static;
    bool trigger = false;
};

inline ObjectInfo describeObject(const btCollisionObject& object) {
    ObjectInfo info;
    if (object.getUserIndex() == kBodyObject) {
        info.body = static_cast<BodyBinding*>(object.getUserPointer());
    } else if (object.getUserIndex() == kColliderObject) {
        info.collider = static_cast<ColliderBinding*>(object.getUserPointer());
        info.body = info.collider->built.owner;
        info.trigger = info.collider->built.trigger;
    }
    if (info.body) info.mobility = info.body->mobility();
    return info;
}

// The collider a contact point or ray hit on `object` belongs to; `childIndex` names a compound's child.
inline ColliderBinding* colliderOf(const btCollisionObject& object, int childIndex) {
    const ObjectInfo info = describeObject(object);
    if (info.collider) return info.collider;
    if (!info.body || childIndex < 0 || childIndex >= static_cast<int>(info.body->children.size())) return nullptr;
    return info.body->children[childIndex];
}

}  // namespace rt::bullet
