#pragma once
// The share button: saves the drawn screen as a PNG in the app's data folder and hands it, with
// a message, to the phone's share sheet as a send intent. Presses while a share runs only
// re-enable the button's image.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

namespace rt {
class AndroidBridge;
}

class ShareScreenshot : public rt::Component {
public:
    rt::Ref<rt::Image> buttonShare;
    std::string mensaje;

    void ButtonShare();

    static void describe(rt::ClassBuilder<ShareScreenshot>& c);

private:
    rt::Routine shareRoutine();
    // False, with an error line, when the file could not be written.
    bool saveScreen(const std::string& path);
    void sendIntent(rt::AndroidBridge& bridge, const std::string& path);
    void enableButton();

    bool isProcessing = false;
};
