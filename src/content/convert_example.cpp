// ConvertExample: an example sentence with each pair of search marks replaced, left to right.
#include <algorithm>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "content/lesson_content.h"

namespace termix {

namespace {

// The marks are found in the original text only (a replacement containing a mark is never taken
// for one, so the loop always ends), and the result is built once at the end: replacing in place
// made a long example with many marks quadratic.
class MarkSearch {
public:
    explicit MarkSearch(std::u16string text) : m_text(std::move(text)), m_used(m_text.size(), 0) {}

    // First occurrence of mark at or after from that no earlier replacement took; npos when none.
    std::size_t find(std::u16string_view mark, std::size_t from) const {
        for (std::size_t p = findIgnoreCase(m_text, mark, from); p != std::u16string::npos;
             p = findIgnoreCase(m_text, mark, p + 1)) {
            const auto at = m_used.begin() + static_cast<std::ptrdiff_t>(p);
            if (std::find(at, at + static_cast<std::ptrdiff_t>(mark.size()), 1) == at + static_cast<std::ptrdiff_t>(mark.size()))
                return p;
        }
        return std::u16string::npos;
    }

    // Replaces length characters of the original at position (applied by take()).
    void replace(std::size_t position, std::size_t length, const std::u16string& with) {
        std::fill_n(m_used.begin() + static_cast<std::ptrdiff_t>(position), length, 1);
        m_spans.push_back({position, length, &with});
    }

    std::u16string take() {
        if (m_spans.empty()) return std::move(m_text);
        std::sort(m_spans.begin(), m_spans.end(), [](const Span& a, const Span& b) { return a.position < b.position; });
        std::u16string out;
        out.reserve(m_text.size());
        std::size_t at = 0;
        for (const Span& s : m_spans) {
            out.append(m_text, at, s.position - at);
            out += *s.with;
            at = s.position + s.length;
        }
        out.append(m_text, at, std::u16string::npos);
        return out;
    }

private:
    struct Span {
        std::size_t position, length;
        const std::u16string* with;
    };
    std::u16string m_text;
    std::vector<char> m_used;  // 1 where a replaced mark was
    std::vector<Span> m_spans;
};

}  // namespace

// No opening mark configured means no replacement; an opening mark without a closing one fails.
std::u16string LessonContent::ConvertExample(const std::u16string& text) {
    MarkSearch s(trimSpaces(text));
    if (SentSearchChar1.empty()) return s.take();
    std::size_t from = 0;
    // Closing marks are taken in increasing order, and none is left unused before the last one
    // taken, so each search goes on from there instead of scanning the same text again.
    std::size_t closeFrom = 0;
    for (std::size_t p; (p = s.find(SentSearchChar1, from)) != std::u16string::npos;) {
        const std::size_t q = s.find(SentSearchChar2, std::max(p + SentSearchChar1.size(), closeFrom));
        if (q == std::u16string::npos) throw Failure(err::kInvalidCall);
        s.replace(q, SentSearchChar2.size(), SentReplaceChar2);
        s.replace(p, SentSearchChar1.size(), SentReplaceChar1);
        from = p + SentSearchChar1.size();
        closeFrom = q + SentSearchChar2.size();
    }
    return s.take();
}

}  // namespace termix
