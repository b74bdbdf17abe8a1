// Cutting an item's text into word runs and separator runs.
#include "content/text_runs.h"

namespace termix {

std::vector<TextRun> cutRuns(std::u16string_view text) {
    std::vector<TextRun> runs;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool word = !isSeparatorChar(text[i]);
        std::size_t j = i + 1;
        while (j < text.size() && !isSeparatorChar(text[j]) == word) ++j;
        runs.push_back({i, j - i, word});
        i = j;
    }
    return runs;
}

}  // namespace termix
