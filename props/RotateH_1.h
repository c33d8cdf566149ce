#pragma once
// A part turned about one of its axes between limits while keys are held: `KeyAB` with `KeyFOR`
// turns it forward, `KeyAB` with `KeyBAK` back (both, in that order, with all three held).
// Limits set the wrong way round in the editor count as swapped.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/input/KeyCode.h"

class RotateH_1 : public rt::Component {
public:
    // Which Euler angle of `myRotation` the keys change.
    enum class RotAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };

    rt::KeyCode KeyFOR = rt::KeyCode::None;
    rt::KeyCode KeyAB = rt::KeyCode::None;
    rt::KeyCode KeyBAK = rt::KeyCode::None;
    float speed = 0.0f;
    float minValue = 0.0f;
    float maxValue = 0.0f;
    rt::Ref<rt::SceneObject> target;
    RotAxis myRotAxis = RotAxis::XAxis;

    void start() override;
    void update() override;

    static void describe(rt::ClassBuilder<RotateH_1>& c);

private:
    // Turns the chosen angle by `degrees` within the limits and sets the target to it.
    void turn(float degrees);

    rt::Vec3 myRotation{0.0f};
};

// Written by name in scene files: "XAxis", "YAxis" or "ZAxis".
template <>
struct rt::FieldCodec<RotateH_1::RotAxis> {
    static const char* typeName() { return "rotation axis"; }
    static void read(const Json& j, RotateH_1::RotAxis& v, LoadContext& ctx);  // throws FieldError
    static Json write(RotateH_1::RotAxis v);
};
