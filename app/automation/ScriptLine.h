#pragma once
// One line of an automation script, split into words. `#` starts a comment; the last argument a
// command takes is the rest of the line, so names may hold blanks and an empty string is
// written as nothing.
#include <string>
#include <vector>

namespace automation {

class ScriptLine {
public:
    ScriptLine(std::string text, int number);

    int number() const { return number_; }
    bool empty() const { return words_.empty(); }
    const std::vector<std::string>& words() const { return words_; }
    // Word `index` (0 is the command), or empty.
    std::string word(size_t index) const { return index < words_.size() ? words_[index] : std::string(); }
    // Everything from word `index` to the end of the line, as written (inner blanks kept).
    std::string rest(size_t index) const;
    // Words `first` to `last` (exclusive), as written.
    std::string span(size_t first, size_t last) const;

private:
    std::string text_;
    int number_;
    std::vector<std::string> words_;
    std::vector<size_t> starts_;
};

}  // namespace automation
