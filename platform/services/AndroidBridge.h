#pragma once
// The bridge to the phone's Java classes, in the few calls the game makes: find a class, make an
// object, read a static field, call a method or a static method, and the game's current
// activity. Values are text or handles of Java objects. The Android build implements it over
// JNI; the desktop build has none (the services give null) and tests record the calls.
#include <string>
#include <variant>
#include <vector>

namespace rt {

// A Java class or object held by the bridge; 0 is none.
struct JavaRef {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaRef&) const = default;
};

using JavaValue = std::variant<std::monostate, std::string, JavaRef>;
using JavaArgs = std::vector<JavaValue>;

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;
    virtual JavaRef findClass(const std::string& name) = 0;
    virtual JavaRef newObject(JavaRef javaClass, const JavaArgs& args) = 0;
    virtual JavaValue getStatic(JavaRef javaClass, const std::string& field) = 0;
    virtual JavaValue callStatic(JavaRef javaClass, const std::string& method, const JavaArgs& args) = 0;
    virtual JavaValue call(JavaRef object, const std::string& method, const JavaArgs& args) = 0;
    virtual JavaRef currentActivity() = 0;
};

}  // namespace rt
