// SplitList: a comma-separated list into trimmed parts.
#include "content/split_list.h"

#include "base/narrow.h"
#include "base/text.h"

namespace termix {

// An empty part between two commas stays; an empty part after the last comma is dropped.
int16_t SplitList(const std::u16string& text, std::vector<std::u16string>& parts) {
    if (text.empty()) return 0;
    int64_t n = -1;
    std::u16string s = text;
    std::size_t comma;
    do {
        comma = s.find(u',');
        if (comma != std::u16string::npos) {
            if (n == -1) parts.assign(1, std::u16string());
            ++n;
            parts.resize(static_cast<std::size_t>(n + 1));
            parts[static_cast<std::size_t>(n)] = trimSpaces(std::u16string_view(s).substr(0, comma));
            s = trimSpaces(std::u16string_view(s).substr(comma + 1));
        } else if (!s.empty()) {
            ++n;
            parts.resize(static_cast<std::size_t>(n + 1));
            parts[static_cast<std::size_t>(n)] = trimSpaces(s);
        }
    } while (comma != std::u16string::npos);
    return toInt16(n + 1);
}

}  // namespace termix
