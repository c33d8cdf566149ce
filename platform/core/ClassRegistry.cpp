/*
 * Looks up component classes by name or C++ type, and their methods by name or member-function
 * pointer. The name table owns each ClassInfo and the type table only points into it, so an entry
 * removed from the first would dangle in the second. A miss gives null; only the lookup by pointer
 * also logs it.
 */
#include "platform/core/ClassRegistry.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace rt {

const char* argKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Bool: return "bool";
    }
    return "?";
}

const FieldInfo* ClassInfo::field(const std::string& fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const MethodInfo* ClassInfo::method(const std::string& methodName) const {
    for (const auto& m : methods) {
        if (m.name == methodName) return &m;
    }
    return nullptr;
}

// The prototype is created on the first call, then kept. Nothing here attaches it to an object, so
// `test` may ask for its type but not use its object or world.
bool ClassInfo::produces(const std::function<bool(const Component&)>& test) const {
    if (!prototype_) prototype_ = create();
    return test(*prototype_);
}

// A function-local static is built on first use. Registration runs while other .cpp files
// initialise their statics, when a namespace-scope map might not be constructed yet.
std::map<std::string, std::unique_ptr<ClassInfo>>& ClassRegistry::byName() {
    static std::map<std::string, std::unique_ptr<ClassInfo>> classes;
    return classes;
}

std::map<std::type_index, ClassInfo*>& ClassRegistry::byType() {
    static std::map<std::type_index, ClassInfo*> classes;
    return classes;
}

const ClassInfo* ClassRegistry::find(const std::string& name) {
    auto it = byName().find(name);
    return it == byName().end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::find(std::type_index type) {
    auto it = byType().find(type);
    return it == byType().end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() {
    std::vector<const ClassInfo*> out;
    for (const auto& [name, info] : byName()) out.push_back(info.get());
    return out;
}

const MethodInfo* ClassRegistry::methodByKey(std::type_index type, const MethodKey& key) {
    if (const ClassInfo* info = find(type)) {
        for (const auto& m : info->methods) {
            if (m.key == key) return &m;
        }
    }
    Log::error(std::string("a delayed call names a method that its class does not register (") + type.name() + ")");
    return nullptr;
}

}  // namespace rt
