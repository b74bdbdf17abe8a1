// Reading one setting, the colour syntax, the panel font table and the configured text labels.
#include <array>
#include <string_view>

#include "settings/conversions.h"
#include "tool/c_termix.h"
#include "util/failure.h"
#include "util/narrow.h"
#include "util/required.h"
#include "util/text.h"

namespace termix {

using namespace settings;

std::u16string CTermix::ReadSetting(IStringCollection& settings, const std::u16string& key) {
    std::u16string result;
    try {
        std::u16string value;
        if (succeeded(settings.Item(Variant(key), &value))) result = std::move(value);
    } catch (...) {
        result.clear();  // an item that cannot be read counts as absent
    }
    return result;
}

int16_t CTermix::PanelFontIndex(const std::u16string& name) {
    static constexpr std::array<std::u16string_view, 14> kFonts = {
        u"arial",  u"courier", u"courier new", u"fixedsys", u"marlett",  u"modern",   u"ms sans serif",
        u"ms serif", u"small fonts", u"symbol", u"system", u"terminal", u"times new roman", u"wingdings"};
    const std::u16string lower = toLower(name);
    for (std::size_t i = 0; i < kFonts.size(); ++i)
        if (lower == kFonts[i]) return static_cast<int16_t>(i + 1);
    return 1;
}

namespace {

// One component of rgb(...): its leading number rounded to 16 bits; a component above 255 counts
// as 255, and a negative one as 0.
int32_t colourComponent(std::u16string_view text) {
    const int16_t v = roundToInt16(Val(trimSpaces(text)));
    if (v > 255) return 255;
    if (v < 0) return 0;
    return v;
}

}  // namespace

OLE_COLOR CTermix::ParseColor(const std::u16string& text) {
    try {
        if (text.size() < 5) return 0;
        // Only the middle is read: the prefix and the closing character are not examined.
        std::u16string_view inner = std::u16string_view(text).substr(4, text.size() - 5);
        int32_t c[3] = {0, 0, 0};
        std::size_t k = 0;
        for (;;) {
            const std::size_t p = inner.find(u',');
            if (k == 3) return 0;  // a fourth component
            if (p == std::u16string_view::npos) {
                if (inner.empty()) return 0;  // the list ends in a comma, or is empty
                c[k] = colourComponent(inner);
                break;
            }
            c[k] = colourComponent(inner.substr(0, p));
            inner = inner.substr(p + 1);
            ++k;
        }
        return c[0] + 256 * c[1] + 65536 * c[2];
    } catch (...) {
        return 0;
    }
}

void CTermix::AddPanelLabel(IStringCollection& settings, int16_t n, const std::u16string& caption) {
    const std::u16string prefix = u"label(" + decimalText(n) + u").";
    const auto key = [&](std::u16string_view ending) { return prefix + std::u16string(ending); };

    std::u16string v = ReadSetting(settings, key(u"left"));
    const int16_t left = v.empty() ? 0 : toWhole(v);
    v = ReadSetting(settings, key(u"top"));
    const int16_t top = v.empty() ? 0 : toWhole(v);
    v = ReadSetting(settings, key(u"fontname"));
    const int16_t font = v.empty() ? 1 : PanelFontIndex(v);
    v = ReadSetting(settings, key(u"fontsize"));
    const int16_t size = v.empty() ? 8 : toWhole(v);
    v = ReadSetting(settings, key(u"fontbold"));
    const bool bold = v.empty() ? false : toSwitch(v);
    v = ReadSetting(settings, key(u"fontitalic"));
    const bool italic = v.empty() ? false : toSwitch(v);
    v = ReadSetting(settings, key(u"forecolor"));
    const OLE_COLOR colour = ParseColor(v.empty() ? u"rgb(255,0,0)" : v);
    // The caption comes with one enclosing character on each side.
    if (caption.size() < 2) throw Failure(err::kInvalidCall);
    const std::u16string labelText = caption.substr(1, caption.size() - 2);

    IRose& panel = required(required(m_MyForm).rosBackground);
    panel.setLabelFont(font);
    panel.setLabelFontSize(size);
    panel.setLabelBold(bold);
    panel.setLabelItalic(italic);
    panel.setForeColor(colour);
    panel.AddLabel(left, top, labelText);
}

}  // namespace termix
