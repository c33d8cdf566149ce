// Editable meshes (own copies, the collider taking up edits), ReverseNormals and the animator.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshFilter.h"

namespace {

// Loads small test scenes and checks meshes changed at run time, the colliders that use them, and
// animators driven by frames. Results are read from the mesh data, from a ray cast down on the
// floor, or from an object's transform after a number of frames. Two scenes are broken on purpose
// and must be refused, with the reason in the last log line.
class MeshAndAnimatorTest : public TestWorld {
protected:
    // Returns a reference, so there is no null to hand back: a missing object or component throws,
    // which gtest reports as a failure of that test alone.
    template <class T>
    T& component(const std::string& objectName) {
        rt::SceneObject* o = world->find(objectName);
        EXPECT_TRUE(o) << objectName;
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error(objectName + " has no such component");
        return *c;
    }

    // Casts from a height of 10 straight down for 20 units, so it finds surfaces between 10 and
    // -10. On a miss y keeps its old value.
    bool floorHitAt(float& y) {
        rt::RaycastHit hit;
        if (!world->physics().raycast({0, 10, 0}, {0, -1, 0}, 20.0f, hit)) return false;
        y = hit.point.y;
        return true;
    }
};

TEST_F(MeshAndAnimatorTest, ReverseNormalsTurnsItsOwnMeshInsideOutAndGivesItToTheCollider) {
    ASSERT_TRUE(world->loadSceneNow("mesh_reverse"));
    frames(1);
    const rt::Mesh& reversed = *component<rt::MeshFilter>("Dome").sharedMesh;
    const rt::Mesh& shared = *component<rt::MeshFilter>("Plain").sharedMesh;

    ASSERT_NE(&reversed, &shared);
    ASSERT_EQ(reversed.normals().size(), shared.normals().size());
    for (size_t i = 0; i < shared.normals().size(); ++i) EXPECT_EQ(reversed.normals()[i], -shared.normals()[i]) << i;
    ASSERT_EQ(reversed.subMeshCount(), 2u);
    // Each triangle has its first two indices swapped, which turns its winding round: 0, 2, 1
    // becomes 2, 0, 1 and 0, 3, 2 becomes 3, 0, 2.
    EXPECT_EQ(reversed.triangles(0), (std::vector<uint32_t>{2, 0, 1, 3, 0, 2}));
    EXPECT_EQ(reversed.triangles(1), (std::vector<uint32_t>{4, 0, 5}));
    // The other object keeps the asset as it was loaded.
    EXPECT_EQ(shared.triangles(0), (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
    EXPECT_EQ(shared.normals()[0], rt::Vec3(0, 1, 0));
    // The collider must hold the same mesh object, not an equal copy.
    EXPECT_EQ(component<rt::MeshCollider>("Dome").sharedMesh().get(), &reversed);
}

TEST_F(MeshAndAnimatorTest, AMeshColliderTakesUpItsMeshEditedAtRunTime) {
    ASSERT_TRUE(world->loadSceneNow("mesh_floor"));
    frames(2);
    float y = -1.0f;
    ASSERT_TRUE(floorHitAt(y));
    EXPECT_NEAR(y, 0.0f, 1e-4f);

    rt::MeshFilter& filter = component<rt::MeshFilter>("Floor");
    const std::shared_ptr<rt::Mesh> mesh = filter.ownMesh();
    // The collider is handed the filter's own copy first; the edit below is made to that copy, so
    // a collider on another mesh would not see it.
    component<rt::MeshCollider>("Floor").setSharedMesh(mesh);
    std::vector<rt::Vec3> raised = mesh->vertices();
    for (rt::Vec3& v : raised) v.y = 2.0f;
    mesh->setVertices(raised);
    // setSharedMesh is not called again: within these frames the collider has to notice the
    // changed vertices by itself.
    frames(2);
    ASSERT_TRUE(floorHitAt(y));
    EXPECT_NEAR(y, 2.0f, 1e-4f);
    EXPECT_EQ(filter.ownMesh(), mesh) << "the own copy is made once";
}

TEST_F(MeshAndAnimatorTest, AMeshWithTooFewNormalsRefusesTheScene) {
    EXPECT_FALSE(world->loadSceneNow("mesh_bad_normals"));
    const auto lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("mesh_bad_normals.json: 1 normals for 3 vertices"), std::string::npos) << lines.back();
}

TEST_F(MeshAndAnimatorTest, ADisabledAnimatorWaitsAndOnceEnabledPlaysItsKeysOnce) {
    ASSERT_TRUE(world->loadSceneNow("mesh_animator"));
    rt::Animator& animator = component<rt::Animator>("Plank");
    const rt::Transform& plank = world->find("Plank")->transform();
    // Sixty frames are one second. While disabled the animator must not even apply its first key.
    frames(60);
    EXPECT_FALSE(animator.enabled());
    EXPECT_EQ(plank.localPosition(), rt::Vec3(1, 0, 0));

    animator.setEnabled(true);
    frames(60);
    EXPECT_NEAR(plank.localPosition().y, 2.0f, 1e-3f);
    EXPECT_NEAR(plank.localEulerAngles().y, 45.0f, 0.05f);

    animator.setEnabled(false);
    // The half second spent disabled must not count, or the plank would jump ahead when it is
    // enabled again.
    frames(30);
    EXPECT_NEAR(plank.localPosition().y, 2.0f, 1e-3f) << "disabled, it stands where it was";

    animator.setEnabled(true);
    // Three more seconds make four enabled in all, well past the last key, so the pose must rest
    // at its values.
    frames(180);
    EXPECT_NEAR(plank.localPosition().y, 4.0f, 1e-4f) << "without loop it holds the last key";
    EXPECT_NEAR(plank.localEulerAngles().y, 90.0f, 0.05f);
    // The animation leaves x at the 1 it had in the scene.
    EXPECT_NEAR(plank.localPosition().x, 1.0f, 1e-5f);
}

TEST_F(MeshAndAnimatorTest, ALoopingAnimatorStartsOverAfterItsLastKey) {
    ASSERT_TRUE(world->loadSceneNow("mesh_animator"));
    const rt::Transform& lift = world->find("Lift")->transform();
    frames(90);  // 1.5 s: half way through the second pass
    EXPECT_NEAR(lift.localPosition().y, 1.0f, 1e-3f);
}

TEST_F(MeshAndAnimatorTest, AnimationKeysOutOfOrderRefuseTheScene) {
    // The load fails as a whole, and the message must name the object as well as the rule it
    // broke.
    EXPECT_FALSE(world->loadSceneNow("mesh_animator_unordered"));
    const auto lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("keys must come in increasing time"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("Plank"), std::string::npos) << lines.back();
}

}  // namespace
