/*
 * Plays the few Java classes a share intent needs, with numbered references in place of objects.
 * The game finds the intent class, makes an object of it, fills it through putExtra and passes it
 * to startActivity, which records the request and hands it to the page. Calls outside that path
 * get an empty value.
 */
#include "platform/web/BrowserShare.h"

#include <emscripten/emscripten.h>

namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kFileScheme = "file://";

// Hands the picture and text to the page, which offers them to the share sheet or downloads.
EM_JS(void, offerToShareSheet, (const char* path, const char* text), {
    if (Module.stuntgameShare) Module.stuntgameShare(UTF8ToString(path), UTF8ToString(text));
});

// Null both when the argument is missing and when it is not text, so callers need one test.
const std::string* textOf(const rt::JavaArgs& args, size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

}  // namespace

namespace rt::web {

JavaRef BrowserShare::remember(const std::string& className) {
    // Ids count up from 2, as 1 is kActivity, and are not reused.
    const JavaRef ref{nextId_++};
    classOf_[ref.id] = className;
    return ref;
}

JavaRef BrowserShare::findClass(const std::string& name) { return remember(name); }

JavaRef BrowserShare::newObject(JavaRef javaClass, const JavaArgs&) {
    const auto found = classOf_.find(javaClass.id);
    if (found == classOf_.end() || found->second != kIntent) return {};
    const JavaRef intent = remember(kIntent);
    intents_[intent.id] = {};
    return intent;
}

// An intent's constants are their own names, which is all putExtra needs to tell them apart.
JavaValue BrowserShare::getStatic(JavaRef, const std::string& field) { return field; }

// Uri.parse gives the address back as text.
JavaValue BrowserShare::callStatic(JavaRef, const std::string& method, const JavaArgs& args) {
    if (const std::string* address = textOf(args, 0); method == "parse" && address) return *address;
    return {};
}

JavaValue BrowserShare::call(JavaRef object, const std::string& method, const JavaArgs& args) {
    if (object == kActivity && method == "startActivity" && !args.empty()) {
        const JavaRef* intent = std::get_if<JavaRef>(&args[0]);
        const auto found = intent ? intents_.find(intent->id) : intents_.end();
        if (found == intents_.end()) return {};
        // Copied, so a later putExtra on the same intent leaves the recorded request as it was.
        started_.push_back(found->second);
        offerToShareSheet(found->second.picturePath.c_str(), found->second.text.c_str());
        return {};
    }
    const auto found = intents_.find(object.id);
    const std::string* extra = textOf(args, 0);
    const std::string* value = textOf(args, 1);
    if (found == intents_.end() || method != "putExtra" || !extra || !value) return {};
    if (*extra == "EXTRA_TEXT") found->second.text = *value;
    if (*extra == "EXTRA_STREAM" && value->rfind(kFileScheme, 0) == 0)
        found->second.picturePath = value->substr(std::string(kFileScheme).size());
    return {};
}

}  // namespace rt::web
