#pragma once
// The argument of a method called by name: a button binding, a scene event or the automation driver.
#include <string>
#include <variant>

namespace rt {

using MethodArg = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind { None, Int, Float, String, Bool };

inline ArgKind argKind(const MethodArg& arg) { return static_cast<ArgKind>(arg.index()); }
const char* argKindName(ArgKind kind);

}  // namespace rt
