#pragma once
// A piece that broke off (it has no parent any more) removes itself half a second later.
#include "platform/core/Component.h"

class ScriptForDestroying : public rt::Component {
public:
    void update() override;
    void DestroyBody();

    static void describe(rt::ClassBuilder<ScriptForDestroying>& c);
};
