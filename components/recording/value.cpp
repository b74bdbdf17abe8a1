// Conversion of floats and 8-bit texts to the log's Value.
#include "recording/value.h"

#include <charconv>
#include <cstdlib>

#include "base/text.h"

namespace termix::recording {

double floatValue(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf - 1, v);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

Value utf8Value(std::string_view text) { return fromUtf8(text); }

}  // namespace termix::recording
