/*
 * Turns a target by keeping its Euler angles in myRotation, changing the one chosen by myRotAxis
 * and writing all three back. The target is written only when a key pair is held, so until then it
 * keeps its pose.
 */
#include "props/RotateH_1.h"

#include <array>
#include <utility>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEnums.h"

namespace {

constexpr std::array<const char*, 3> kAxisNames{"XAxis", "YAxis", "ZAxis"};

}  // namespace

void rt::FieldCodec<RotateH_1::RotAxis>::read(const Json& j, RotateH_1::RotAxis& v, LoadContext&) {
    v = rt::detail::readNamed<RotateH_1::RotAxis>(j, kAxisNames);
}

rt::Json rt::FieldCodec<RotateH_1::RotAxis>::write(RotateH_1::RotAxis v) {
    return kAxisNames.at(static_cast<size_t>(v));
}

void RotateH_1::describe(rt::ClassBuilder<RotateH_1>& c) {
    c.field("KeyFOR", &RotateH_1::KeyFOR)
        .field("KeyAB", &RotateH_1::KeyAB)
        .field("KeyBAK", &RotateH_1::KeyBAK)
        .field("speed", &RotateH_1::speed)
        .field("minValue", &RotateH_1::minValue)
        .field("maxValue", &RotateH_1::maxValue)
        .field("target", &RotateH_1::target)
        .field("myRotAxis", &RotateH_1::myRotAxis);
}

void RotateH_1::start() {
    if (target) myRotation = target->transform().localEulerAngles();
}

void RotateH_1::update() {
    // The clamp in turn needs the lower limit first, so the order is put right before any key is
    // handled.
    if (minValue > maxValue) std::swap(minValue, maxValue);
    const rt::Input& in = world().input();
    const float step = speed * world().time().deltaTime;
    if (in.getKey(KeyAB) && in.getKey(KeyFOR)) turn(step);
    if (in.getKey(KeyAB) && in.getKey(KeyBAK)) turn(-step);
}

void RotateH_1::turn(float degrees) {
    float& angle = myRotation[static_cast<int>(myRotAxis)];
    // With a limit of 45, an angle of 44 and a step of 3 the result is 45, not 47. An angle that
    // starts outside the limits jumps to the nearer one on its first turn.
    angle = rt::clamp(angle + degrees, minValue, maxValue);
    if (target) target->transform().setLocalRotation(rt::fromEuler(myRotation));
}

RT_REGISTER_COMPONENT(RotateH_1)
