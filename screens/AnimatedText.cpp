#include "screens/AnimatedText.h"

#include <cstddef>

#include "common/LevelArrays.h"
#include "platform/core/Registration.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kLetterInterval = 0.03f;

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters are code points of the UTF-8 text, so a cut never splits one.
size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (char c : text) count += !continuationByte(c);
    return count;
}

std::string firstCharacters(const std::string& text, size_t count) {
    size_t end = 0;
    for (size_t seen = 0; end < text.size(); ++end) {
        if (!continuationByte(text[end]) && seen++ == count) break;
    }
    return text.substr(0, end);
}
}  // namespace

void AnimatedText::describe(rt::ClassBuilder<AnimatedText>& c) {
    using A = AnimatedText;
    c.field("TextArea", &A::TextArea)
        .field("MissionStateMent", &A::MissionStateMent)
        .field("stringIndex", &A::stringIndex)
        .field("CharterIndex", &A::CharterIndex);
    c.routine("WaitForNextLetter", &A::WaitForNextLetter);
}

void AnimatedText::start() { startRoutine("WaitForNextLetter"); }

// Once the whole text shows, the routine goes on waking without changing anything.
rt::Routine AnimatedText::WaitForNextLetter() {
    co_await rt::WaitSeconds{kLetterInterval};
    for (;;) {
        showNextLetter();
        co_await rt::WaitSeconds{kLetterInterval};
    }
}

// A text index with no entry types nothing.
void AnimatedText::showNextLetter() {
    if (!level::hasEntry(MissionStateMent, stringIndex)) return;
    const std::string& text = MissionStateMent[static_cast<size_t>(stringIndex)];
    if (CharterIndex < 0 || static_cast<size_t>(CharterIndex) > characterCount(text)) return;
    if (TextArea) TextArea->text = firstCharacters(text, static_cast<size_t>(CharterIndex));
    ++CharterIndex;
}

RT_REGISTER_COMPONENT(AnimatedText)
