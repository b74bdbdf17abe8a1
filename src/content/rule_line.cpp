// Cutting one rules line into its keyword and its value.
#include "content/rule_line.h"

#include "base/text.h"

namespace termix {

RuleLine cutRuleLine(std::u16string_view line) {
    RuleLine r;
    const std::size_t space = line.find(u' ');
    if (space == std::u16string_view::npos) return r;
    r.keyword = trimSpaces(toLower(line.substr(0, space + 1)));
    r.value = std::u16string(line.substr(space + 1));
    r.hasValue = space + 1 < line.size();
    return r;
}

}  // namespace termix
