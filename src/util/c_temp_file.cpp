// CTempFile: a GUID written as 32 hexadecimal digits.
#include "util/c_temp_file.h"

#include "base/failure.h"
#include "base/narrow.h"
#include "base/required.h"
#include "controls/services.h"
#include "host/status_edge.h"

namespace termix {

namespace {

// Upper-case hexadecimal without leading zeros ("0" for zero).
std::u16string hex(uint32_t value) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string out;
    // The loop body runs before the test, so zero still yields one digit. Digits come out lowest
    // first and go in at the front: 0x2F gives "F", then "2F".
    do {
        out.insert(out.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return out;
}

}  // namespace

HRESULT CTempFile::CreateTempFileName(std::u16string* result) {
    if (!result) return E_POINTER;
    return atEdge([&] { *result = CreateGuidString(); });
}

std::u16string CTempFile::CreateGuidString() {
    // A refused GUID and a throw on the way both end as an empty string, so CreateTempFileName
    // reports them through its text and not through an exception.
    try {
        GUID guid;
        if (required(services().system).CoCreateGuid(&guid) != 0) return u"";
        return GuidText(guid);
    } catch (...) {
        return u"";
    }
}

std::u16string CTempFile::GuidText(const GUID& guid) {
    const auto field = [](uint32_t value, int16_t width) {
        const std::u16string digits = hex(value);
        // Data2 = 0x1A with width 4 has the digits "1A", so PadZeros(4, 2) puts "00" in front and
        // the field reads "001A".
        return PadZeros(width, toInt16(static_cast<int64_t>(digits.size()))) + digits;
    };
    std::u16string text = field(guid.Data1, 8) + field(guid.Data2, 4) + field(guid.Data3, 4);
    for (uint8_t byte : guid.Data4) text += field(byte, 2);
    return text;
}

std::u16string CTempFile::PadZeros(int16_t Width, int16_t Length) {
    // A negative difference would turn into a huge unsigned length below. GuidText stays clear of
    // this, since its widths fit the largest value of each field.
    if (Width < Length) throw Failure(err::kInvalidCall);
    return std::u16string(static_cast<std::size_t>(Width - Length), u'0');
}

}  // namespace termix
