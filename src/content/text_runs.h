// Cutting an item's text into word runs and separator runs.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace termix {

// Tab, space, comma, exclamation mark and question mark; everything else belongs to words.
constexpr bool isSeparatorChar(char16_t c) {
    return c == u'\t' || c == u' ' || c == u',' || c == u'!' || c == u'?';
}

struct TextRun {
    std::size_t start = 0;
    std::size_t length = 0;
    bool isWord = false;
};

// Maximal runs of separators and of other characters, in order; none for an empty text.
std::vector<TextRun> cutRuns(std::u16string_view text);

}  // namespace termix
