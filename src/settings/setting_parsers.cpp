// Reading one setting, the colour syntax, the panel font table and the configured text labels.
#include <array>
#include <string_view>

#include "base/failure.h"
#include "base/narrow.h"
#include "base/required.h"
#include "base/text.h"
#include "settings/conversions.h"
#include "settings/settings_loader.h"
#include "window/frm_termix.h"

namespace termix {

using namespace settings;

// Reads single settings and turns a label's group of settings into one text label on the
// background panel. An absent, unreadable or empty setting comes back as the same empty text, and
// callers choose their default on that alone. A malformed number or switch makes its conversion
// throw instead.
std::u16string SettingsLoader::ReadSetting(IStringCollection& settings, const std::u16string& key) {
    std::u16string result;
    try {
        std::u16string value;
        if (succeeded(settings.Item(Variant(key), &value))) result = std::move(value);
    } catch (...) {
        result.clear();  // an item that cannot be read counts as absent
    }
    return result;
}

void SettingsLoader::AddPanelLabel(IStringCollection& settings, int16_t n, const std::u16string& caption) {
    const std::u16string prefix = u"label(" + decimalText(n) + u").";
    const auto key = [&](std::u16string_view ending) { return prefix + std::u16string(ending); };

    // Everything is read and converted before the panel is touched, so a throw leaves the panel
    // unchanged. With n = 3 the key here is label(3).left.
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
    // An absent colour gives red (255), but one that is present and unreadable gives black (0).
    const OLE_COLOR colour = ParseColor(v.empty() ? u"rgb(255,0,0)" : v);
    // The caption comes with one enclosing character on each side.
    if (caption.size() < 2) throw Failure(err::kInvalidCall);
    // For example, "Hello" with its two quotes has 7 characters and yields the 5 between them; a
    // caption of exactly 2 yields an empty label.
    const std::u16string labelText = caption.substr(1, caption.size() - 2);

    IRose& panel = required(required(form()).rosBackground);
    // The font, style and colour must be set first, because AddLabel itself receives only the
    // position and the text.
    panel.setLabelFont(font);
    panel.setLabelFontSize(size);
    panel.setLabelBold(bold);
    panel.setLabelItalic(italic);
    panel.setForeColor(colour);
    panel.AddLabel(left, top, labelText);
}

}  // namespace termix
