// Conversions of the optional tagged value.
#include "host/variant.h"

#include <charconv>
#include <cstdio>

#include "base/failure.h"
#include "base/text.h"

namespace termix {

// Only text that is a number from end to end converts: "12.5" gives 12.5, while "12px" stops at
// the p and ends in the type mismatch, as do empty and out-of-range texts.
double Variant::toNumber() const {
    if (isEmpty()) return 0.0;
    if (auto* d = std::get_if<double>(&m_value)) return *d;
    if (auto* s = std::get_if<std::u16string>(&m_value)) {
        const std::string t = toUtf8(trimSpaces(*s));
        double v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) return v;
    }
    throw Failure(err::kTypeMismatch);
}

std::u16string Variant::toText() const {
    if (isEmpty()) return {};
    if (auto* s = std::get_if<std::u16string>(&m_value)) return *s;
    if (auto* d = std::get_if<double>(&m_value)) {
        char buf[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, so 15.0 gives "15". That fits easily in 64 characters, which is why the error
        // code is ignored.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        (void)ec;
        return fromAscii(std::string_view(buf, static_cast<std::size_t>(end - buf)));
    }
    throw Failure(err::kTypeMismatch);
}

}  // namespace termix
