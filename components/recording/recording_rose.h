// Recording decorator of the script-driven button panel.
#pragma once

#include "controls/rose.h"
#include "recording/decorator.h"

namespace termix::recording {

class RecordingRose final : public RecordingControl<IRose> {
public:
    using RecordingControl::RecordingControl;

    // Taken by value so that the handlers can be moved out of the struct into their recording
    // wrappers.
    void bindEvents(RoseEvents events) override;
    void setScriptFolder(const std::u16string& folder) override;
    void setShowToolTip(bool v) override;
    void SetBackdrop(Picture picture, int16_t width, int16_t height, int16_t left, int16_t top,
                     int16_t flag) override;
    void LoadScript(const std::u16string& path) override;
    void SetButtonState(const std::u16string& name, int16_t state, bool redraw) override;
    // Not const, unlike the property getters of the other controls, so it cannot be called through
    // a const reference.
    int16_t GetButtonState(const std::u16string& name) override;
    bool IsButtonEnabled(const std::u16string& name) override;
    void setPictureFile(const std::u16string& path) override;
    void LoadForm(const std::u16string& formName) override;
    void ShowForm(const std::u16string& formName) override;
    void Refresh() override;
    void setToolTipFontSize(const std::u16string& size) override;
    void setToolTipForeColor(OLE_COLOR c) override;
    void setToolTipShadowColor(OLE_COLOR c) override;
    void setToolTipBackColor(OLE_COLOR c) override;
    void setToolTipTime(int16_t t) override;
    void DefineButton(const std::u16string& name, const std::u16string& definition) override;
    void SetButtonToolTip(const std::u16string& name, const std::u16string& text) override;
    void setLabelFont(int16_t fontNumber) override;
    void setLabelFontSize(int16_t size) override;
    void setLabelBold(bool v) override;
    void setLabelItalic(bool v) override;
    void setForeColor(OLE_COLOR c) override;
    void AddLabel(int32_t left, int32_t top, const std::u16string& text) override;
};

}  // namespace termix::recording
