#pragma once
// The share sheet of the browser, behind the bridge the game sends its share intent through: the
// intent's picture (a PNG in the page's file system) and text go to the Web Share sheet where the
// browser has one that takes files, else the picture is downloaded. Only that intent is
// understood; every other call answers nothing.
#include <map>
#include <string>

#include "platform/services/AndroidBridge.h"

namespace rt::web {

// What a send intent carries to the sheet.
struct ShareRequest {
    std::string picturePath;  // a path in the page's file system; empty: none
    std::string text;
};

class BrowserShare : public AndroidBridge {
public:
    JavaRef findClass(const std::string& name) override;
    JavaRef newObject(JavaRef javaClass, const JavaArgs& args) override;
    JavaValue getStatic(JavaRef javaClass, const std::string& field) override;
    JavaValue callStatic(JavaRef javaClass, const std::string& method, const JavaArgs& args) override;
    JavaValue call(JavaRef object, const std::string& method, const JavaArgs& args) override;
    JavaRef currentActivity() override { return kActivity; }

    // The intents started so far, latest last (tests read them).
    const std::vector<ShareRequest>& started() const { return started_; }

private:
    static constexpr JavaRef kActivity{1};
    JavaRef remember(const std::string& className);

    std::map<int, std::string> classOf_;  // every reference handed out, by id: its class
    std::map<int, ShareRequest> intents_;
    std::vector<ShareRequest> started_;
    int nextId_ = 2;
};

}  // namespace rt::web
