#pragma once
// Turns its object's mesh inside out on start (normals negated, every triangle's winding
// reversed) and gives it to the object's mesh collider, so a tunnel or dome is seen and hit from
// inside. Only this object's mesh changes: others sharing the asset keep theirs.
#include "platform/core/Component.h"

class ReverseNormals : public rt::Component {
public:
    void start() override;

    static void describe(rt::ClassBuilder<ReverseNormals>& c);
};
