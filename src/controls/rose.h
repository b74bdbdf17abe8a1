// Rose: the script-driven button panel (navigation, toolbar and the window background).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/control.h"
#include "platform/picture.h"

namespace termix {

// The values of SetButtonState and GetButtonState.
namespace ButtonState {
constexpr int16_t Enabled = 0;
constexpr int16_t Disabled = 1;
}  // namespace ButtonState

struct RoseEvents {
    // buttonName, ButtonIndex
    std::function<void(const std::u16string&, const std::u16string&)> ButtonPress;
    std::function<void(const std::u16string&, const std::u16string&)> ButtonGotFocus;
    std::function<void(const std::u16string&, const std::u16string&)> ButtonLostFocus;
};

class IRose : public IControl {
public:
    // Handlers of the control's events; replaces earlier ones. Events fire on the UI thread.
    virtual void bindEvents(RoseEvents events) = 0;

    // Folder (without trailing separator) in which scripts find their pictures.
    virtual void setScriptFolder(const std::u16string& folder) = 0;
    // Whether buttons show their tool tips.
    virtual void setShowToolTip(bool v) = 0;
    // The window picture, the picture area's size and the panel's own place in it; flag is 1.
    virtual void SetBackdrop(Picture picture, int16_t width, int16_t height, int16_t left, int16_t top,
                             int16_t flag) = 0;
    // Builds the panel's buttons from a script file; throws Failure for a file it cannot read.
    virtual void LoadScript(const std::u16string& path) = 0;
    // A ButtonState value. A name that is no button is ignored.
    virtual void SetButtonState(const std::u16string& name, int16_t state, bool redraw) = 0;
    // The button's ButtonState; Disabled for a name that is no button.
    virtual int16_t GetButtonState(const std::u16string& name) = 0;
    // True when the button exists and the learner can press it.
    virtual bool IsButtonEnabled(const std::u16string& name) = 0;
    // The picture drawn as the panel's background (the whole window picture for rosBackground);
    // a file that cannot be read leaves no picture and is not an error.
    virtual void setPictureFile(const std::u16string& path) = 0;

    // Builds (LoadForm) and shows (ShowForm) the named form of the loaded script; an unknown
    // form is not an error.
    virtual void LoadForm(const std::u16string& formName) = 0;
    virtual void ShowForm(const std::u16string& formName) = 0;
    // Repaints the panel.
    virtual void Refresh() = 0;
    // Tool-tip text size, as the setting's text.
    virtual void setToolTipFontSize(const std::u16string& size) = 0;
    virtual void setToolTipForeColor(OLE_COLOR c) = 0;
    virtual void setToolTipShadowColor(OLE_COLOR c) = 0;
    virtual void setToolTipBackColor(OLE_COLOR c) = 0;
    virtual void setToolTipTime(int16_t t) = 0;
    // definition: "109,picture,left,top"; a definition it cannot read still gives a button of
    // that name (with defaults) and is not an error.
    virtual void DefineButton(const std::u16string& name, const std::u16string& definition) = 0;
    // The button's tool tip; a name that is no button is ignored.
    virtual void SetButtonToolTip(const std::u16string& name, const std::u16string& text) = 0;

    // Settings of the next AddLabel (font number as PanelFontIndex gives it).
    virtual void setLabelFont(int16_t fontNumber) = 0;
    virtual void setLabelFontSize(int16_t size) = 0;
    virtual void setLabelBold(bool v) = 0;
    virtual void setLabelItalic(bool v) = 0;
    virtual void setForeColor(OLE_COLOR c) = 0;
    // A text drawn on the panel at left, top (pixels) with the label settings in force.
    virtual void AddLabel(int32_t left, int32_t top, const std::u16string& text) = 0;
};

}  // namespace termix
