/*
 * Splits a script line into words and keeps the offset where each one starts, so that rest() and
 * span() can cut pieces out of the text with their inner blanks intact.
 */
#include "app/automation/ScriptLine.h"

namespace automation {

ScriptLine::ScriptLine(std::string text, int number) : text_(std::move(text)), number_(number) {
    // Cut before the trailing blanks are stripped, so "wait 2  # pause" ends as "wait 2"; a #
    // inside a name cuts there too.
    if (const auto hash = text_.find('#'); hash != std::string::npos) text_.erase(hash);
    while (!text_.empty() && (text_.back() == ' ' || text_.back() == '\t' || text_.back() == '\r')) text_.pop_back();
    size_t i = 0;
    while (i < text_.size()) {
        while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t')) ++i;
        if (i >= text_.size()) break;
        const size_t start = i;
        while (i < text_.size() && text_[i] != ' ' && text_[i] != '\t') ++i;
        starts_.push_back(start);
        words_.push_back(text_.substr(start, i - start));
    }
}

std::string ScriptLine::rest(size_t index) const {
    return index < starts_.size() ? text_.substr(starts_[index]) : std::string();
}

std::string ScriptLine::span(size_t first, size_t last) const {
    // Also keeps last - 1 below from wrapping when last is 0.
    if (first >= last || last > words_.size()) return {};
    const size_t end = starts_[last - 1] + words_[last - 1].size();
    return text_.substr(starts_[first], end - starts_[first]);
}

}  // namespace automation
