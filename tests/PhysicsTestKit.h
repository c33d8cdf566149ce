#pragma once
// A world for physics tests (one fixed step per frame), builders for the usual bodies, and a
// recording behaviour that journals contact callbacks and checks their contract in each one.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

// Journals "enter Gate", "exit Gate", "hit Ground" and checks in each callback that a trigger is
// entered once until it is left and left only after it was entered, and that a collision names
// the other collider's object.
class ContactLog : public rt::Component {
public:
    std::vector<std::string> events;
    rt::Collision lastCollision;

    void onTriggerEnter(rt::Collider& other) override {
        events.push_back("enter " + other.object().name());
        EXPECT_TRUE(inside_.insert(&other).second)
            << object().name() << " entered " << other.object().name() << " twice";
    }
    void onTriggerExit(rt::Collider& other) override {
        events.push_back("exit " + other.object().name());
        EXPECT_EQ(inside_.erase(&other), 1u) << object().name() << " left " << other.object().name() << " unentered";
    }
    void onCollisionEnter(const rt::Collision& c) override {
        ASSERT_TRUE(c.collider && c.object);
        EXPECT_EQ(&c.collider->object(), c.object.get());
        events.push_back("hit " + c.object->name());
        lastCollision = c;
    }

private:
    std::set<const rt::Collider*> inside_;
};

// The builders are public so that tables of cases can call them.
class PhysicsTest : public TestWorld {
public:
    rt::World& theWorld() { return *world; }
    rt::Physics& physics() { return world->physics(); }
    float step() const { return world->time().fixedDeltaTime; }
    void steps(int count) { frames(count, step()); }

    rt::SceneObject& make(const std::string& name, const rt::Vec3& position, rt::SceneObject* parent = nullptr) {
        rt::SceneObject& o = world->createObject(name, parent);
        o.transform().setLocalPosition(position);
        return o;
    }
    // A static box whose top is at y = 0.5 unless placed elsewhere.
    rt::BoxCollider& ground(const std::string& name = "Ground", const rt::Vec3& position = {0, 0, 0},
                            const rt::Vec3& size = {20, 1, 20}) {
        auto& box = make(name, position).addComponent<rt::BoxCollider>();
        box.setSize(size);
        return box;
    }
    rt::RigidBody& crate(const std::string& name, const rt::Vec3& position, float mass = 1.0f) {
        rt::SceneObject& o = make(name, position);
        o.addComponent<rt::BoxCollider>();
        auto& body = o.addComponent<rt::RigidBody>();
        body.mass = mass;
        return body;
    }
    rt::RigidBody& ball(const std::string& name, const rt::Vec3& position, float radius = 0.5f) {
        rt::SceneObject& o = make(name, position);
        o.addComponent<rt::SphereCollider>().setRadius(radius);
        return o.addComponent<rt::RigidBody>();
    }
    rt::BoxCollider& trigger(const std::string& name, const rt::Vec3& position, const rt::Vec3& size = {2, 2, 2}) {
        auto& box = make(name, position).addComponent<rt::BoxCollider>();
        box.setSize(size);
        box.setTrigger(true);
        return box;
    }
    static ContactLog& log(rt::SceneObject& o) { return o.addComponent<ContactLog>(); }
};
