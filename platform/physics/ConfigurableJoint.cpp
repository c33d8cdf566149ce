/*
 * Registers the joint's axes, limits and drive as named fields, and teaches the field system to
 * read and write a JointMotion as a word. Both directions use one table of names, so what write
 * produces, read accepts.
 */
#include "platform/physics/ConfigurableJoint.h"

#include <array>
#include <utility>

#include "platform/core/Registration.h"
#include "platform/physics/RigidBody.h"

namespace rt {
namespace {
// Keep the entries in the order of the enum: write uses the enum's value as the index here, while
// read searches by name.
constexpr std::array<std::pair<JointMotion, const char*>, 3> kMotionNames{
    {{JointMotion::Locked, "Locked"}, {JointMotion::Limited, "Limited"}, {JointMotion::Free, "Free"}}};
} // namespace

// Written by name in scene files; a misspelt motion refuses the scene.
template <>
struct FieldCodec<JointMotion> {
    static const char* typeName() { return "joint motion"; }
    static void read(const Json& j, JointMotion& v, LoadContext&) {
        for (const auto& [value, name] : kMotionNames) {
            // The is_string test comes first because get would throw the JSON library's own error
            // on a number; this way such a value reaches the FieldError below. The match is exact,
            // so "locked" is refused.
            if (j.is_string() && j.get<std::string>() == name) {
                v = value;
                return;
            }
        }
        throw FieldError("expected \"Locked\", \"Limited\" or \"Free\", got " + j.dump());
    }
    // Limited has the value 1 and so picks the second entry, "Limited".
    static Json write(JointMotion v) { return kMotionNames[static_cast<size_t>(v)].second; }
};

void ConfigurableJoint::describe(ClassBuilder<ConfigurableJoint>& c) {
    describeBase(c);
    c.field("secondaryAxis", &ConfigurableJoint::secondaryAxis)
        .field("xMotion", &ConfigurableJoint::xMotion)
        .field("yMotion", &ConfigurableJoint::yMotion)
        .field("zMotion", &ConfigurableJoint::zMotion)
        .field("angularXMotion", &ConfigurableJoint::angularXMotion)
        .field("angularYMotion", &ConfigurableJoint::angularYMotion)
        .field("angularZMotion", &ConfigurableJoint::angularZMotion)
        .field("linearLimit", &ConfigurableJoint::linearLimit)
        .field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit)
        .field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit)
        .field("angularYLimit", &ConfigurableJoint::angularYLimit)
        .field("angularZLimit", &ConfigurableJoint::angularZLimit)
        .field("targetPosition", &ConfigurableJoint::targetPosition)
        .field("positionSpring", &ConfigurableJoint::positionSpring)
        .field("positionDamper", &ConfigurableJoint::positionDamper);
}

RT_REGISTER_COMPONENT(ConfigurableJoint)

} // namespace rt
