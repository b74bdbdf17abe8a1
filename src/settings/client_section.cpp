// The "Client" section: labels, hot cursor, item list, sentence pane and translation panel, and the run order.
#include "settings/client_section.h"

#include <algorithm>

#include "base/narrow.h"
#include "base/required.h"
#include "base/text.h"
#include "content/mod_termix.h"
#include "controls/services.h"
#include "host/status_check.h"
#include "settings/conversions.h"

namespace termix {

using namespace settings;

bool SettingsLoader::LoadClientSection(IStringCollection& settings) {
    // The window is loaded before the section loader is built, because every later step works on
    // that window and its controls.
    required(form()).Load();
    ClientSectionLoader run(*this, settings);
    // The order carries meaning: the item list and sentence pane share one clipper, the panel's
    // form is loaded before its buttons are defined, and Finish releases what the earlier sections
    // shared.
    run.Labels();
    run.HotCursor();
    run.ItemList();
    run.SentencePane();
    run.TranslationPanel();
    run.SpeechPanel();
    run.Recogniser();
    run.FeedbackSounds();
    run.BackgroundToolTips();
    run.BackgroundButtons();
    run.Finish();
    // Reaching the end is the only way to return, so the result is never false; a failure that
    // gets out of a section leaves as an exception.
    return true;
}

namespace settings {

ClientSectionLoader::ClientSectionLoader(SettingsLoader& tool, IStringCollection& settings)
    : m_tool(tool), m_settings(settings), m_window(required(tool.form())) {}

// The text lands in the shared m_value, which the following steps use, so it holds only until the
// next read. A missing key and an empty setting look the same to the caller.
bool ClientSectionLoader::read(std::u16string_view key) {
    m_value = m_tool.ReadSetting(m_settings, std::u16string(key));
    return !m_value.empty();
}

// The four sides are independent keys: with prefix "pictrans" and only "pictrans.left" set, the
// control moves sideways and keeps its top, width and height.
void ClientSectionLoader::place(IControl* control, std::u16string_view prefix) {
    const std::u16string p(prefix);
    apply(p + u".left", [&] { required(control).setLeft(toWhole(m_value)); });
    apply(p + u".top", [&] { required(control).setTop(toWhole(m_value)); });
    apply(p + u".width", [&] { required(control).setWidth(toWhole(m_value)); });
    apply(p + u".height", [&] { required(control).setHeight(toWhole(m_value)); });
}

// Creates the font on first use and returns the same object afterwards, so name, size and weight
// set by separate keys gather in one font.
IFont& ClientSectionLoader::font() {
    if (!m_font) m_font = required(services().toolkit).createFont();
    return required(m_font.get());
}

// Gives a text pane the piece of the window picture that lies behind it, so the pane looks
// transparent. It reads the pane's current placement, so it must run after the geometry keys; a
// later move would leave the wrong piece behind the text.
void ClientSectionLoader::clipBackground(IRivetText* text) {
    IRivetText& t = required(text);
    if (!m_clipper) m_clipper = CPictureClip::create();
    const Picture windowPicture = m_window.form().picture();
    HBITMAP bitmap = windowPicture ? windowPicture->Handle() : 0;
    if (bitmap == 0) {
        // No window picture (none set, or its file is missing): a piece cut from nothing is black
        // and hides the text, so the pane keeps its own background.
        t.setBackPicture(Picture());
        return;
    }
    // The window draws its picture unscaled from the top-left corner, so the pane's pixel position
    // serves directly as the offset into the bitmap.
    int16_t x = roundToInt16(t.Left());
    int16_t y = roundToInt16(t.Top());
    int16_t cx = roundToInt16(t.Width());
    int16_t cy = roundToInt16(t.Height());
    // Only what the picture covers: beyond its edge a piece would be black and hide the text, so
    // there the pane keeps its own background.
    cx = static_cast<int16_t>(std::min<int32_t>(cx, windowPicture->Width() - x));
    // With a picture 600 high, a pane at top 500 and height 150 gets min(150, 100) = 100 rows. At
    // top 650 the result is -50, which the next test catches.
    cy = static_cast<int16_t>(std::min<int32_t>(cy, windowPicture->Height() - y));
    if (cx <= 0 || cy <= 0) {
        t.setBackPicture(Picture());
        return;
    }
    Picture piece;
    check(m_clipper->CreatePictureClip(bitmap, x, y, cx, cy, &piece));
    t.setBackPicture(piece);
}

// Reads label(0).caption, label(1).caption and so on until one is empty. The numbers must have no
// gaps: with labels 0, 1 and 3 configured, the loop ends at 2 and label 3 is not read.
void ClientSectionLoader::Labels() {
    int16_t n = 0;
    do {
        read(u"label(" + decimalText(n) + u").caption");
        // The settings and the index go along with the caption, so the label's other keys can be
        // looked up under the same number.
        if (!m_value.empty()) step(m_value, [&] { m_tool.AddPanelLabel(m_settings, n, m_value); });
        step(m_value, [&] { n = toInt16(int64_t{n} + 1); });
    } while (!m_value.empty());
}

void ClientSectionLoader::HotCursor() {
    if (!read(u"hotcursor")) return;
    // The full path is built once, before the steps, because both loads below need it whatever
    // m_value holds by then.
    const std::u16string path = modTermix().ToolFolder + m_value;
    m_tool.ApplyConfiguredFile(m_value, path, [&] {
        // The same file is loaded twice because two forms are needed: a picture object for the
        // window's own pointer, and a system cursor handle kept in modTermix for SetCursor-style
        // use.
        step(m_value, [&] { m_window.form().setMouseIcon(required(services().toolkit).LoadPicture(path)); });
        step(m_value, [&] { modTermix().HotCursor = required(services().cursors).LoadCursorFromFileA(path); });
    });
}

void ClientSectionLoader::ItemList() {
    IRivetText* list = m_window.RivetList.get();
    step(m_value, [&] { required(list).ZOrder(0); });
    apply(u"rivetlist.left", [&] { required(list).setLeft(toWhole(m_value)); });
    // Unlike the position keys, which leave the control alone when missing, the left and top
    // margins are set to 0.
    applyOr(u"rivetlist.leftmargin", [&] { required(list).setLeftMargin(toWhole(m_value)); },
            [&] { required(list).setLeftMargin(0); });
    apply(u"rivetlist.top", [&] { required(list).setTop(toWhole(m_value)); });
    applyOr(u"rivetlist.topmargin", [&] { required(list).setTopMargin(toWhole(m_value)); },
            [&] { required(list).setTopMargin(0); });
    apply(u"rivetlist.width", [&] { required(list).setWidth(toWhole(m_value)); });
    if (read(u"rivetlist.height")) {
        step(m_value, [&] { required(list).setHeight(toWhole(m_value)); });
        // The bottom margin is cleared only along with a configured height; without that key both
        // stay as they were.
        step(m_value, [&] { required(list).setBottomMargin(0); });
    }
    if (read(u"rivetlist.hasvscrollbar")) {
        step(m_value, [&] { required(list).setHasVScrollBar(toSwitch(m_value)); });
        step(m_value, [&] {
            // The control is asked again, after the switch was applied, and the right margin is
            // set to the bar's width so that text does not run beneath it. Without a bar the
            // margin is left unchanged.
            if (required(list).HasVScrollBar()) list->setRightMargin(list->ScrollBarWidth());
        });
    }
    apply(u"rivetlist.CTsymbol", [&] { m_tool.content().CtSymbol = m_value; });
    // The three font keys change only the loader's font object; the list sees them when setFont
    // hands it over below.
    apply(u"rivetlist.fontname", [&] { font().setName(m_value); });
    apply(u"rivetlist.fontsize", [&] { font().setSize(toWhole(m_value)); });
    apply(u"rivetlist.fontbold", [&] { font().setBold(toSwitch(m_value)); });
    // The list gets the font object even when no font key is set.
    step(m_value, [&] {
        // Called for its side effect: with no font key set, m_font would still be null here.
        font();
        required(list).setFont(m_font);
    });
    // The default goes into m_value because the highlight step further down parses m_value. No
    // read may come between, or the colour would be taken from another key's text.
    if (!read(u"rivetlist.texthilite")) m_value = u"rgb(0,0,0)";
    step(m_value, [&] { required(list).setLinkSwitch1(0); });
    step(m_value, [&] { required(list).setLinkSwitch2(1); });
    step(m_value, [&] { required(list).setLinkSwitch3(0); });
    step(m_value, [&] { required(list).setHiliteColor(ParseColor(m_value)); });
    // Comes last, once position and size are final, since the piece is cut to the list's
    // placement.
    step(m_value, [&] { clipBackground(list); });
}

// Placement, margins and scroll bar go to the control itself, while the font and separator
// settings go into the shared content's SentenceFormat record. Changing those fields here does not
// touch the pane's own font.
void ClientSectionLoader::SentencePane() {
    IRivetText* pane = m_window.rivetSent.get();
    SentenceFormatRecord& format = m_tool.content().SentenceFormat;
    step(m_value, [&] { required(pane).ZOrder(0); });
    if (read(u"rivetsent.left")) {
        step(m_value, [&] { required(pane).setLeft(toWhole(m_value)); });
        // The fixed left margin depends on a configured left position, just as the top and bottom
        // margins below are set only with their own keys.
        step(m_value, [&] { required(pane).setLeftMargin(90); });
    }
    if (read(u"rivetsent.top")) {
        step(m_value, [&] { required(pane).setTop(toWhole(m_value)); });
        step(m_value, [&] { required(pane).setTopMargin(0); });
    }
    apply(u"rivetsent.width", [&] { required(pane).setWidth(toWhole(m_value)); });
    if (read(u"rivetsent.height")) {
        step(m_value, [&] { required(pane).setHeight(toWhole(m_value)); });
        step(m_value, [&] { required(pane).setBottomMargin(0); });
    }
    if (read(u"rivetsent.hasvscrollbar")) {
        step(m_value, [&] { required(pane).setHasVScrollBar(toSwitch(m_value)); });
        step(m_value, [&] {
            if (required(pane).HasVScrollBar()) pane->setRightMargin(pane->ScrollBarWidth());
        });
    }
    // Font name and size have defaults, so the record is filled even with no keys set: Times New
    // Roman at 11.
    applyOr(u"rivetsent.fontname", [&] { format.FontName = m_value; }, [&] { format.FontName = u"Times New Roman"; });
    applyOr(u"rivetsent.fontsize", [&] { format.FontSize = toWhole(m_value); }, [&] { format.FontSize = 11; });
    // The search, replace and separator characters have no default; a missing key keeps what the
    // content already holds.
    apply(u"rivetSentSearchChar1", [&] { m_tool.content().SentSearchChar1 = m_value; });
    apply(u"rivetSentSearchChar2", [&] { m_tool.content().SentSearchChar2 = m_value; });
    apply(u"rivetSentReplaceChar1", [&] { m_tool.content().SentReplaceChar1 = m_value; });
    apply(u"rivetSentReplaceChar2", [&] { m_tool.content().SentReplaceChar2 = m_value; });
    apply(u"rivetSentSeparatorChar", [&] { format.SeparatorChar = m_value; });
    applyOr(u"rivetsentseparatorfont", [&] { format.SeparatorFont = m_value; },
            [&] { format.SeparatorFont = u"Times New Roman"; });
    applyOr(u"rivetsentseparatorfontsize", [&] { format.SeparatorFontSize = toWhole(m_value); },
            [&] { format.SeparatorFontSize = 11; });
    step(m_value, [&] { required(pane).setLinkSwitch1(0); });
    step(m_value, [&] { required(pane).setLinkSwitch2(0); });
    // The clipper made for the item list is reused here, and again the cut must follow the
    // placement keys.
    step(m_value, [&] { clipBackground(pane); });
}

void ClientSectionLoader::TranslationPanel() {
    IPictureBox* panel = m_window.picTrans.get();
    place(panel, u"pictrans");
    if (read(u"pictrans.picture")) {
        // The path is fixed before ApplyConfiguredFile is given m_value, so the load inside the
        // action uses the file that was configured.
        const std::u16string path = modTermix().ToolFolder + m_value;
        m_tool.ApplyConfiguredFile(m_value, path, [&] {
            step(m_value, [&] { required(panel).setPicture(required(services().toolkit).LoadPicture(path)); });
        });
    }
    // Visibility follows placement and picture, so a panel being switched on already has its final
    // look.
    apply(u"pictrans.visible", [&] { required(panel).setVisible(toSwitch(m_value)); });

    ILabel* heading = m_window.lblTransHeading.get();
    place(heading, u"lbltransheading");
    apply(u"lbltransheading.fontname", [&] { required(heading).setFontName(m_value); });
    apply(u"lbltransheading.fontsize", [&] { required(heading).setFontSize(toWhole(m_value)); });
    apply(u"lbltransheading.fontbold", [&] { required(heading).setFontBold(toSwitch(m_value)); });
    apply(u"lbltransheading.caption", [&] { required(heading).setCaption(m_value); });
    apply(u"lbltransheading.visible", [&] { required(heading).setVisible(toSwitch(m_value)); });

    ILabel* text = m_window.lblTrans.get();
    // The translation label takes only placement and visibility from the settings; unlike the
    // heading, its font and caption are not touched here.
    place(text, u"lbltrans");
    apply(u"lbltrans.visible", [&] { required(text).setVisible(toSwitch(m_value)); });
}

}  // namespace settings
}  // namespace termix
