// Test double of the script-driven button panel.
#include "fakes/fake_rose.h"

#include <sstream>

#include "base/text.h"
#include "fakes/fake_toolkit.h"

namespace termix::fakes {

// Adds a button or, when the name exists, changes only its state, so names stay unique and the
// definition and tooltip survive. A new button goes to the end, which leaves the indexes of
// earlier ones unchanged.
void FakeRose::addButton(const std::u16string& name, int16_t state) {
    if (Button* b = button(name)) {
        b->state = state;
        return;
    }
    buttons.push_back({name, state, {}, {}});
}

// Exact, case-sensitive search. The pointer goes into the vector, so it holds only until a button
// is added: push_back may move the elements.
FakeRose::Button* FakeRose::button(const std::u16string& name) {
    for (auto& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

namespace {
// The panel's index of a button, as the text its events carry.
std::u16string indexText(const std::vector<FakeRose::Button>& buttons, const FakeRose::Button* b) {
    // Pointer distance from the first element gives a zero-based index: the third button yields
    // "2". The pointer must belong to this vector.
    return decimalText(b - buttons.data());
}
}  // namespace

bool FakeRose::press(const std::u16string& name) {
    Button* b = button(name);
    if (!b || b->state != 0) return false;
    // The index is worked out before the handler runs, because a handler that adds buttons may
    // reallocate the vector and leave b dangling.
    const std::u16string index = indexText(buttons, b);
    if (events.ButtonPress) events.ButtonPress(name, index);
    // True means the button accepted the press, even when no handler is bound.
    return true;
}

// Unlike press, focus ignores the state, so a disabled button still raises the event.
bool FakeRose::focus(const std::u16string& name) {
    Button* b = button(name);
    if (!b) return false;
    const std::u16string index = indexText(buttons, b);
    if (events.ButtonGotFocus) events.ButtonGotFocus(name, index);
    return true;
}

bool FakeRose::unfocus(const std::u16string& name) {
    Button* b = button(name);
    if (!b) return false;
    const std::u16string index = indexText(buttons, b);
    if (events.ButtonLostFocus) events.ButtonLostFocus(name, index);
    return true;
}

void FakeRose::setScriptFolder(const std::u16string& folder) { hit("ScriptFolder"); scriptFolder = folder; }
void FakeRose::setShowToolTip(bool v) { hit("ShowToolTip"); showToolTip = v; }

void FakeRose::SetBackdrop(Picture picture, int16_t w, int16_t h, int16_t l, int16_t t, int16_t flag) {
    hit("SetBackdrop");
    // Only the latest backdrop is kept; the counter shows how often it was set. Size comes before
    // position here, in the order of the Backdrop fields.
    backdrop = Backdrop{std::move(picture), w, h, l, t, flag};
    ++backdropCount;
}

void FakeRose::LoadScript(const std::u16string& path) {
    hit("LoadScript");
    // Without a toolkit there are no files, so every path ends in the same failure as a missing
    // file.
    const auto text = m_toolkit ? m_toolkit->contents(path) : std::nullopt;
    if (!text) throw Failure(err::kFileNotFound);
    // Recorded only once the file is found, so a failed load leaves no entry. Loading a script
    // twice gives two entries.
    scripts.push_back(path);
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string keyword, name;
        // Extraction skips whitespace, including the CR of a CR LF line end, and ignores words
        // after the name: "button go x" adds "go". Blank lines, other keywords and a lone "button"
        // are passed over. A button that already exists gets state 0 again.
        if (words >> keyword >> name && keyword == "button") addButton(fromUtf8(name));
    }
}

void FakeRose::SetButtonState(const std::u16string& name, int16_t state, bool) {
    hit("SetButtonState");
    // An unknown name is ignored and creates no button. The redraw argument has no effect here.
    if (Button* b = button(name)) b->state = state;
}

int16_t FakeRose::GetButtonState(const std::u16string& name) {
    hit("GetButtonState");
    Button* b = button(name);
    return b ? b->state : 0;
}

bool FakeRose::IsButtonEnabled(const std::u16string& name) {
    hit("IsButtonEnabled");
    Button* b = button(name);
    // Needs an existing button, which separates an unknown name (false) from an enabled one
    // (true); GetButtonState returns 0 for both.
    return b && b->state == 0;
}

void FakeRose::setPictureFile(const std::u16string& path) { hit("PictureFile"); pictureFile = path; }
void FakeRose::LoadForm(const std::u16string& formName) { hit("LoadForm"); formsLoaded.push_back(formName); }
void FakeRose::ShowForm(const std::u16string& formName) { hit("ShowForm"); formsShown.push_back(formName); }
void FakeRose::Refresh() { hit("Refresh"); ++refreshCount; }
void FakeRose::setToolTipFontSize(const std::u16string& size) { hit("ToolTipFontSize"); toolTipFontSize = size; }
void FakeRose::setToolTipForeColor(OLE_COLOR c) { hit("ToolTipForeColor"); toolTipForeColor = c; }
void FakeRose::setToolTipShadowColor(OLE_COLOR c) { hit("ToolTipShadowColor"); toolTipShadowColor = c; }
void FakeRose::setToolTipBackColor(OLE_COLOR c) { hit("ToolTipBackColor"); toolTipBackColor = c; }
void FakeRose::setToolTipTime(int16_t t) { hit("ToolTipTime"); toolTipTime = t; }

void FakeRose::DefineButton(const std::u16string& name, const std::u16string& definition) {
    hit("DefineButton");
    // Passing the current state back keeps a redefined button as it was: one with state 1 stays at
    // 1, while a new one starts at 0.
    addButton(name, button(name) ? button(name)->state : 0);
    // Looked up again after addButton, which may have moved the vector; the button surely exists
    // by now, so the result needs no null check.
    button(name)->definition = definition;
}

void FakeRose::SetButtonToolTip(const std::u16string& name, const std::u16string& text) {
    hit("SetButtonToolTip");
    if (Button* b = button(name)) b->toolTip = text;
}

void FakeRose::setLabelFont(int16_t fontNumber) { hit("LabelFont"); labelFont = fontNumber; }
void FakeRose::setLabelFontSize(int16_t size) { hit("LabelFontSize"); labelFontSize = size; }
void FakeRose::setLabelBold(bool v) { hit("LabelBold"); labelBold = v; }
void FakeRose::setLabelItalic(bool v) { hit("LabelItalic"); labelItalic = v; }
void FakeRose::setForeColor(OLE_COLOR c) { hit("ForeColor"); foreColor = c; }

void FakeRose::AddLabel(int32_t l, int32_t t, const std::u16string& text) {
    hit("AddLabel");
    // Copies the label settings in force now. Later calls to the font, style or colour setters
    // affect only labels added afterwards, so code must set them before AddLabel.
    labels.push_back({l, t, text, labelFont, labelFontSize, labelBold, labelItalic, foreColor});
}

}  // namespace termix::fakes
