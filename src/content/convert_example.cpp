// ConvertExample: an example sentence with each pair of search marks replaced, left to right.
#include <algorithm>
#include <vector>

#include "tool/c_termix.h"
#include "util/failure.h"
#include "util/text.h"

namespace termix {

namespace {

// Text that remembers which characters came from a replacement, so that a replacement containing
// a mark is never taken for one and the loop always ends.
class MarkedText {
public:
    explicit MarkedText(std::u16string text) : m_text(std::move(text)), m_inserted(m_text.size(), 0) {}

    // First occurrence of mark at or after from made only of original characters; npos when none.
    std::size_t findOriginal(std::u16string_view mark, std::size_t from) const {
        for (std::size_t p = findIgnoreCase(m_text, mark, from); p != std::u16string::npos;
             p = findIgnoreCase(m_text, mark, p + 1)) {
            const auto at = m_inserted.begin() + static_cast<std::ptrdiff_t>(p);
            if (std::find(at, at + static_cast<std::ptrdiff_t>(mark.size()), 1) == at + static_cast<std::ptrdiff_t>(mark.size()))
                return p;
        }
        return std::u16string::npos;
    }

    // Replaces length characters at position with a replacement's text.
    void replace(std::size_t position, std::size_t length, const std::u16string& with) {
        m_text.replace(position, length, with);
        const auto at = m_inserted.begin() + static_cast<std::ptrdiff_t>(position);
        m_inserted.erase(at, at + static_cast<std::ptrdiff_t>(length));
        m_inserted.insert(m_inserted.begin() + static_cast<std::ptrdiff_t>(position), with.size(), 1);
    }

    std::u16string take() { return std::move(m_text); }

private:
    std::u16string m_text;
    std::vector<char> m_inserted;  // 1 where a replacement put the character
};

}  // namespace

// No opening mark configured means no replacement; an opening mark without a closing one fails.
std::u16string CTermix::ConvertExample(const std::u16string& text) {
    MarkedText s(trimSpaces(text));
    if (SentSearchChar1.empty()) return s.take();
    std::size_t from = 0;
    for (std::size_t p; (p = s.findOriginal(SentSearchChar1, from)) != std::u16string::npos;) {
        const std::size_t q = s.findOriginal(SentSearchChar2, p + SentSearchChar1.size());
        if (q == std::u16string::npos) throw Failure(err::kInvalidCall);
        // The closing mark first, so that p stays valid.
        s.replace(q, SentSearchChar2.size(), SentReplaceChar2);
        s.replace(p, SentSearchChar1.size(), SentReplaceChar1);
        from = p + SentReplaceChar1.size();
    }
    return s.take();
}

}  // namespace termix
