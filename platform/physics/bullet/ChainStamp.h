#pragma once
// The change counts of a transform and of each of its parents, taken at one moment: while they
// match, the transform's world pose and scale are as they were then (Transform::changes), so a
// reader skips reading them again. Only addresses are kept; a transform is never reached through
// the stamp.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Transform.h"

namespace rt::bullet {

class ChainStamp {
public:
    void take(const Transform& t) {
        self_ = {&t, t.changes()};
        parents_.clear();
        for (const Transform* p = t.parent(); p; p = p->parent()) parents_.emplace_back(p, p->changes());
    }

    // The same transforms, none changed.
    bool unchanged(const Transform& t) const {
        return self_.first == &t && self_.second == t.changes() && sameParents(t, true);
    }

    // The same transforms, whatever they did.
    bool sameChain(const Transform& t) const { return self_.first == &t && sameParents(t, false); }

    // `link`, one of the stamped transforms, went from `before` to `after` changes in a way the
    // reader knows leaves what it read as it was: a stamp that had seen `before` takes `after`.
    void pass(const Transform& link, uint64_t before, uint64_t after) {
        if (self_.first == &link && self_.second == before) self_.second = after;
        for (Link& l : parents_) {
            if (l.first == &link && l.second == before) l.second = after;
        }
    }

private:
    using Link = std::pair<const Transform*, uint64_t>;

    bool sameParents(const Transform& t, bool countsToo) const {
        size_t i = 0;
        for (const Transform* p = t.parent(); p; p = p->parent(), ++i) {
            if (i == parents_.size() || parents_[i].first != p) return false;
            if (countsToo && parents_[i].second != p->changes()) return false;
        }
        return i == parents_.size();
    }

    Link self_{nullptr, 0};
    std::vector<Link> parents_;  // nearest first
};

}  // namespace rt::bullet
