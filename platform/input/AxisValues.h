#pragma once
// Values of named input axes, in name order, as a map would hold them; kept in one flat list, so
// that a report cleared and filled again every frame allocates nothing once it has held its axes
// (their names are short enough to live inside the string).
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

class AxisValues {
public:
    using Entry = std::pair<std::string, float>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    AxisValues() = default;
    AxisValues(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) (*this)[e.first] = e.second;
    }

    // The axis's value, set to 0 first when the list does not hold it.
    float& operator[](std::string_view name) {
        const auto at = place(name);
        if (at != entries_.end() && at->first == name) return at->second;
        return entries_.insert(at, Entry(std::string(name), 0.0f))->second;
    }
    const_iterator find(std::string_view name) const {
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), name,
                                         [](const Entry& e, std::string_view n) { return e.first < n; });
        return at != entries_.end() && at->first == name ? at : entries_.end();
    }
    float at(std::string_view name) const {
        const auto it = find(name);
        if (it == entries_.end()) throw std::out_of_range("no axis " + std::string(name));
        return it->second;
    }
    size_t count(std::string_view name) const { return find(name) == entries_.end() ? 0 : 1; }

    // Empties the list and keeps its room.
    void clear() { entries_.clear(); }
    void reserve(size_t axes) { entries_.reserve(axes); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const AxisValues&) const = default;

private:
    iterator place(std::string_view name) {
        return std::lower_bound(entries_.begin(), entries_.end(), name,
                                [](const Entry& e, std::string_view n) { return e.first < n; });
    }

    std::vector<Entry> entries_;
};

}  // namespace rt
