#pragma once
// Types a text into a label one character every 0.03 s, starting from the empty text.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class Text;
}

class AnimatedText : public rt::Component {
public:
    rt::Ref<rt::Text> TextArea;
    std::vector<std::string> MissionStateMent;  // entry `stringIndex` is the one typed
    int stringIndex = 0;
    int CharterIndex = 0;  // characters shown by the next step

    void start() override;
    rt::Routine WaitForNextLetter();

    static void describe(rt::ClassBuilder<AnimatedText>& c);

private:
    void showNextLetter();
};
