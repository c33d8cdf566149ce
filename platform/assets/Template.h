#pragma once
// An object template: a stored object tree, instantiated at a position and rotation.
#include <memory>
#include <string>

#include "platform/assets/SceneDescription.h"

namespace rt {

class Template {
public:
    Template(std::string path, ObjectDesc root) : path_(std::move(path)), root_(std::move(root)) {}
    const std::string& path() const { return path_; }
    const ObjectDesc& root() const { return root_; }

private:
    std::string path_;
    ObjectDesc root_;
};

}  // namespace rt
