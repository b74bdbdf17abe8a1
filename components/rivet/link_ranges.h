// The control's links: inclusive ranges of positions, kept sorted and apart, found by binary search.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace termix::qt {

struct Link {
    int32_t start = 0;
    int32_t end = 0;  // inclusive
    int32_t identifier = 0;
    int16_t kind = 1;
    friend bool operator==(const Link&, const Link&) = default;
};

class LinkRanges {
public:
    // A new link replaces every link it overlaps.
    void add(const Link& link);
    // Removes the links that lie inside start..end; true when one went.
    bool removeWithin(int32_t start, int32_t end);
    void clear() { m_links.clear(); }
    // The link holding a position.
    std::optional<Link> at(int32_t position) const;
    // The links overlapping start..end, in order.
    std::vector<Link> overlapping(int32_t start, int32_t end) const;
    // The link after (or before) the one starting at start; the first (or last) for none.
    std::optional<Link> next(std::optional<int32_t> start) const;
    std::optional<Link> previous(std::optional<int32_t> start) const;
    bool contains(const Link& link) const;
    // The first link reporting that identifier.
    std::optional<Link> withIdentifier(int32_t identifier) const;
    std::size_t size() const { return m_links.size(); }

private:
    std::vector<Link> m_links;  // sorted by start, not overlapping
};

}  // namespace termix::qt
