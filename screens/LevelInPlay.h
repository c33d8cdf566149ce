#pragma once
// The level the scene was started on, as its level panel knows it: the panel's mode ("Env01" car
// levels, "Env02" bike levels, "LevelMode" stunt levels; empty for a free ride) and the level's
// index from 0. Read at the scene's start: the finish advances the index before its panel opens.
#include <string>

namespace rt {
class World;
}

struct LevelInPlay {
    std::string mode;
    int level = 0;
};

LevelInPlay levelInPlay(const rt::World& world);
