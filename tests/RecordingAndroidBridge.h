#pragma once
// A bridge to Java that keeps what it was asked, as the phone would see it: classes and objects
// get handles, static fields read as their own names, and every call is written down as
// "<class or object> <method>(<arguments>)" with texts quoted and handles as their class names.
#include <map>
#include <string>
#include <vector>

#include "platform/services/AndroidBridge.h"

class RecordingAndroidBridge final : public rt::AndroidBridge {
public:
    std::vector<std::string> calls;

    rt::JavaRef findClass(const std::string& name) override { return make(name); }
    rt::JavaRef newObject(rt::JavaRef javaClass, const rt::JavaArgs& args) override {
        calls.push_back("new " + names_[javaClass.id] + "(" + text(args) + ")");
        return make("object of " + names_[javaClass.id]);
    }
    rt::JavaValue getStatic(rt::JavaRef, const std::string& field) override { return field; }
    rt::JavaValue callStatic(rt::JavaRef javaClass, const std::string& method, const rt::JavaArgs& args) override {
        calls.push_back(names_[javaClass.id] + " " + method + "(" + text(args) + ")");
        return make(method + "(" + text(args) + ")");
    }
    rt::JavaValue call(rt::JavaRef object, const std::string& method, const rt::JavaArgs& args) override {
        calls.push_back(names_[object.id] + " " + method + "(" + text(args) + ")");
        return {};
    }
    rt::JavaRef currentActivity() override { return make("the activity"); }

private:
    rt::JavaRef make(const std::string& name) {
        names_[++last_] = name;
        return {last_};
    }
    std::string text(const rt::JavaArgs& args) {
        std::string out;
        for (const auto& arg : args) {
            if (!out.empty()) out += ", ";
            if (const auto* s = std::get_if<std::string>(&arg)) out += "\"" + *s + "\"";
            if (const auto* ref = std::get_if<rt::JavaRef>(&arg)) out += names_[ref->id];
        }
        return out;
    }

    std::map<int, std::string> names_;
    int last_ = 0;
};
