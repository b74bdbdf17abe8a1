// Sorted link ranges.
#include "rivet/link_ranges.h"

#include <algorithm>

namespace termix::qt {

namespace {
// The first link that ends at or after position.
template <typename Links>
auto firstEndingFrom(Links& links, int32_t position) {
    // Searching by end works because the links are sorted by start and don't overlap, so their
    // ends ascend too. With links 0..4 and 10..14, position 4 finds the first, 5 and 14 the
    // second.
    return std::lower_bound(links.begin(), links.end(), position,
                            [](const Link& l, int32_t p) { return l.end < p; });
}
}  // namespace

void LinkRanges::add(const Link& link) {
    // The ends are inclusive, so sharing one position is an overlap: adding 4..8 to 0..4 and 8..12
    // drops both, while adding 5..7 drops neither.
    auto from = firstEndingFrom(m_links, link.start);
    auto to = from;
    while (to != m_links.end() && to->start <= link.end) ++to;
    // erase returns the place after the removed links, which is where the new one keeps the order.
    from = m_links.erase(from, to);
    m_links.insert(from, link);
}

bool LinkRanges::removeWithin(int32_t start, int32_t end) {
    const auto before = m_links.size();
    auto from = firstEndingFrom(m_links, start);
    auto to = from;
    while (to != m_links.end() && to->start <= end) ++to;
    // Links that reach outside the range stay: removing 3..20 from 0..4 and 8..12 takes the second
    // only.
    auto kept = std::remove_if(from, to, [&](const Link& l) { return l.start >= start && l.end <= end; });
    m_links.erase(kept, to);
    return m_links.size() != before;
}

std::optional<Link> LinkRanges::at(int32_t position) const {
    auto it = firstEndingFrom(m_links, position);
    // The link found may start after position, which then lies in a gap.
    if (it == m_links.end() || it->start > position) return std::nullopt;
    return *it;
}

std::vector<Link> LinkRanges::overlapping(int32_t start, int32_t end) const {
    std::vector<Link> result;
    for (auto it = firstEndingFrom(m_links, start); it != m_links.end() && it->start <= end; ++it)
        result.push_back(*it);
    return result;
}

std::optional<Link> LinkRanges::next(std::optional<int32_t> start) const {
    if (m_links.empty()) return std::nullopt;
    if (!start) return m_links.front();
    // Strictly greater, so the link at start isn't returned again; there is no wrap at the end.
    auto it = std::upper_bound(m_links.begin(), m_links.end(), *start,
                               [](int32_t s, const Link& l) { return s < l.start; });
    if (it == m_links.end()) return std::nullopt;
    return *it;
}

std::optional<Link> LinkRanges::previous(std::optional<int32_t> start) const {
    if (m_links.empty()) return std::nullopt;
    if (!start) return m_links.back();
    auto it = std::lower_bound(m_links.begin(), m_links.end(), *start,
                               [](const Link& l, int32_t s) { return l.start < s; });
    if (it == m_links.begin()) return std::nullopt;
    return *(it - 1);
}

bool LinkRanges::contains(const Link& link) const {
    auto found = at(link.start);
    // Compares identifier and kind as well as the range.
    return found && *found == link;
}

std::optional<Link> LinkRanges::withIdentifier(int32_t identifier) const {
    for (const Link& link : m_links)
        if (link.identifier == identifier) return link;
    return std::nullopt;
}

}  // namespace termix::qt
