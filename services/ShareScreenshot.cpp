/*
 * Turns a button press into a routine that captures the screen to a time-stamped file and then
 * offers it through an Android send intent. isProcessing spans the routine from its first step to
 * its last, so one share runs at a time. Saving comes before sending, since the intent carries
 * only the file's address.
 */
#include "services/ShareScreenshot.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/PlatformServices.h"

void ShareScreenshot::describe(rt::ClassBuilder<ShareScreenshot>& c) {
    c.field("buttonShare", &ShareScreenshot::buttonShare).field("mensaje", &ShareScreenshot::mensaje);
    c.method("ButtonShare", &ShareScreenshot::ButtonShare);
}

void ShareScreenshot::ButtonShare() {
    enableButton();
    if (isProcessing) return;
    startRoutine(shareRoutine());
}

rt::Routine ShareScreenshot::shareRoutine() {
    isProcessing = true;
    // Waiting for the end of the frame lets drawing finish before the capture reads the screen.
    co_await rt::EndOfFrame{};
    auto& services = world().services();
    const std::string name = rt::formatFileStamp(services.localTime()) + ".png";
    const std::string path = (std::filesystem::path(world().dataDir()) / name).string();
    // A picture that was not saved is not offered to other apps.
    if (saveScreen(path)) {
        // Without an Android bridge the picture is still saved, but nothing is sent.
        if (rt::AndroidBridge* bridge = services.androidBridge()) sendIntent(*bridge, path);
    }
    // Reached after a failed save too, so the next press can start a new share.
    isProcessing = false;
    enableButton();
}

bool ShareScreenshot::saveScreen(const std::string& path) {
    std::error_code ignored;
    // The error code overload keeps a folder failure from throwing; the result of the capture
    // alone decides success.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (rt::captureScreenshot(path)) return true;
    rt::Log::error("cannot save the screenshot " + path);
    return false;
}

void ShareScreenshot::sendIntent(rt::AndroidBridge& bridge, const std::string& path) {
    const rt::JavaRef intentClass = bridge.findClass("android.content.Intent");
    const rt::JavaRef intent = bridge.newObject(intentClass, {});
    // Reads the action and extra names from the Intent class itself, so their Java values are not
    // repeated here.
    auto constant = [&](const char* field) { return bridge.getStatic(intentClass, field); };
    bridge.call(intent, "setAction", {constant("ACTION_SEND")});
    const rt::JavaValue address =
        bridge.callStatic(bridge.findClass("android.net.Uri"), "parse", {std::string("file://") + path});
    bridge.call(intent, "putExtra", {constant("EXTRA_STREAM"), address});
    // The message gets a line break appended: "Hi" is sent as "Hi\n", and an empty mensaje as a
    // lone line break.
    bridge.call(intent, "putExtra", {constant("EXTRA_TEXT"), mensaje + "\n"});
    bridge.call(intent, "putExtra", {constant("EXTRA_SUBJECT"), std::string("SUBJECT\n")});
    bridge.call(intent, "setType", {std::string("image/jpeg")});
    bridge.call(bridge.currentActivity(), "startActivity", {intent});
}

void ShareScreenshot::enableButton() {
    if (buttonShare) buttonShare->setEnabled(true);
}

RT_REGISTER_COMPONENT(ShareScreenshot)
