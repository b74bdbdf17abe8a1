// The "Client" section: the background panel's tool-tips, its seven buttons, and the closing calls.
#include "base/required.h"
#include "base/text.h"
#include "content/mod_termix.h"
#include "settings/client_section.h"
#include "settings/conversions.h"

namespace termix::settings {

// Each step fetches the panel through required inside its own lambda, so a null panel is met
// within the step that needs it and not at the top of the method.
void ClientSectionLoader::BackgroundToolTips() {
    IRose* background = m_window.rosBackground.get();
    const auto panel = [&]() -> IRose& { return required(background); };
    // ToolFolder ends with its separator, since file names are appended to it directly elsewhere.
    // The panel is given the folder without that last character, and before LoadForm asks for a
    // form.
    step(m_value, [&] { panel().setScriptFolder(withoutLastChar(modTermix().ToolFolder)); });
    step(m_value, [&] { panel().LoadForm(u"Form1"); });
    apply(u"ToolTipFontSize", [&] { panel().setToolTipFontSize(m_value); });
    apply(u"ToolTipForecolor", [&] { panel().setToolTipForeColor(ParseColor(m_value)); });
    apply(u"ToolTipShadowcolor", [&] { panel().setToolTipShadowColor(ParseColor(m_value)); });
    apply(u"tooltipbackcolor", [&] { panel().setToolTipBackColor(ParseColor(m_value)); });
    apply(u"tooltiptime", [&] { panel().setToolTipTime(toWhole(m_value)); });
    apply(u"showtooltip", [&] { panel().setShowToolTip(toSwitch(m_value)); });
}

void ClientSectionLoader::BackgroundButtons() {
    static constexpr ButtonKeys kButtons[] = {
        {u"btnPlayList1", u"btnplaylist1.left", u"btnplaylist1.top", u"btnplaylist1.picture",
         u"btnplaylist1.tooltip", u"btnPlayList1.enabled"},
        {u"btnPlayList2", u"btnplaylist2.left", u"btnplaylist2.top", u"btnplaylist2.picture",
         u"btnplaylist2.tooltip", u"btnPlayList2.enabled"},
        {u"btnPlayList3", u"btnplaylist3.left", u"btnplaylist3.top", u"btnplaylist3.picture",
         u"btnplaylist3.tooltip", u"btnPlayList3.enabled"},
        {u"btnStopList", u"btnstoplist.left", u"btnstoplist.top", u"btnstoplist.picture", u"btnstoplist.tooltip",
         u"btnStopList.enabled"},
        {u"btnTransOn", u"btntranson.left", u"btntranson.top", u"btntranson.picture", u"btnTransOn.tooltip",
         u"btnTransOn.enabled"},
        {u"btnTransOff", u"btntransoff.left", u"btntransoff.top", u"btntransoff.picture", u"btntransoff.tooltip",
         u"btnTransOff.enabled"},
        {u"btnPrint", u"btnprint.left", u"btnprint.top", u"btnprint.picture", u"btnPrint.tooltip",
         u"btnPrint.enabled"},
    };
    // The order of the table matters when a position is rejected, because m_left and m_top are
    // members and carry over from one entry to the next.
    for (const ButtonKeys& keys : kButtons) defineButton(keys);
}

// The picture key decides whether a button exists. With only a position, tool-tip or enabled key
// set, the method returns before the panel hears of the button.
void ClientSectionLoader::defineButton(const ButtonKeys& keys) {
    IRose* background = m_window.rosBackground.get();
    const auto panel = [&]() -> IRose& { return required(background); };
    bool defined = false;
    // A number the conversion rejects keeps the previous button's number.
    read(keys.left);
    // A missing key gives 0 and does not inherit the previous button's position. Only a conversion
    // that throws skips the assignment and leaves the old number in m_left.
    step(m_value, [&] { m_left = m_value.empty() ? int16_t{0} : toWhole(m_value); });
    read(keys.top);
    step(m_value, [&] { m_top = m_value.empty() ? int16_t{0} : toWhole(m_value); });
    if (read(keys.picture)) {
        // A missing picture is reported like any configured file; the panel still gets the button
        // and draws it plainly.
        const std::u16string picture = m_value;
        // The action is empty because only the handling of the configured file is wanted here; the
        // panel receives the file name in the definition below. As m_value itself is passed to the
        // call, the name is held in picture and put back afterwards.
        m_tool.ApplyConfiguredFile(m_value, modTermix().ToolFolder + picture, [] {});
        m_value = picture;
        step(m_value, [&] {
            // The definition is one comma-separated string. With picture "play.bmp", left 12 and
            // top 40 it reads "109,play.bmp,12,40".
            panel().DefineButton(keys.name, u"109," + m_value + u"," + decimalText(m_left) + u"," + decimalText(m_top));
        });
        defined = true;
    }
    if (!defined) return;
    apply(keys.toolTip, [&] { panel().SetButtonToolTip(keys.name, m_value); });
    apply(keys.enabled, [&] {
        // This key can only disable. A true value or a missing key makes no call and leaves the
        // button in the state DefineButton gave it.
        if (!toSwitch(m_value)) panel().SetButtonState(keys.name, ButtonState::Disabled, true);
    });
}

// Runs after all buttons are defined, so the panel is refreshed and Form1 shown with its full set.
// The clipper and font served several sections and are dropped only now; the font is shared, so
// another holder that kept it still has it.
void ClientSectionLoader::Finish() {
    IRose* background = m_window.rosBackground.get();
    step(m_value, [&] { required(background).Refresh(); });
    step(m_value, [&] { required(background).ShowForm(u"Form1"); });
    m_clipper.reset();
    m_font.reset();
}

}  // namespace termix::settings
