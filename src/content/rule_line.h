// Cutting one rules line into its keyword and its value.
#pragma once

#include <string>
#include <string_view>

namespace termix {

struct RuleLine {
    std::u16string keyword;  // up to and including the first space, lower-cased, trimmed; "" without a space
    std::u16string value;    // everything after the first space, untouched
    bool hasValue = false;   // something follows the first space
};

RuleLine cutRuleLine(std::u16string_view line);

}  // namespace termix
