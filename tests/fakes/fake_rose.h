// Test double of the script-driven button panel: buttons from DefineButton, from the test or from a
// script file of the fake toolkit (one "button NAME" a line), their states, and drivers that raise
// the learner's button events as a real panel would.
#pragma once

#include <string>
#include <vector>

#include "controls/rose.h"
#include "fakes/fake_control.h"

namespace termix::fakes {

class FakeToolkit;

class FakeRose final : public FakeControl<IRose> {
public:
    struct Button {
        std::u16string name;
        int16_t state = 0;  // 0 enabled, 1 disabled
        std::u16string definition;
        std::u16string toolTip;
    };
    struct Backdrop {
        Picture picture;
        int16_t width = 0, height = 0, left = 0, top = 0, flag = 0;
    };
    struct Label {
        int32_t left, top;
        std::u16string text;
        int16_t font, fontSize;
        bool bold, italic;
        OLE_COLOR foreColor;
    };

    explicit FakeRose(const Place& place = {}, FakeToolkit* toolkit = nullptr)
        : FakeControl(place), m_toolkit(toolkit) {}

    // ---- Test set-up and drivers ----
    void addButton(const std::u16string& name, int16_t state = 0);
    // The button, or null.
    Button* button(const std::u16string& name);
    // Raise ButtonPress for an existing, enabled button; false (nothing raised) otherwise.
    bool press(const std::u16string& name);
    // Raise ButtonGotFocus / ButtonLostFocus for an existing button; false otherwise.
    bool focus(const std::u16string& name);
    bool unfocus(const std::u16string& name);

    // ---- IRose ----
    void bindEvents(RoseEvents e) override { events = std::move(e); }
    void setScriptFolder(const std::u16string& folder) override;
    void setShowToolTip(bool v) override;
    void SetBackdrop(Picture picture, int16_t width, int16_t height, int16_t left, int16_t top,
                     int16_t flag) override;
    // Adds the buttons of the script; Failure(53) for a file the toolkit does not have.
    void LoadScript(const std::u16string& path) override;
    void SetButtonState(const std::u16string& name, int16_t state, bool redraw) override;
    // 0 for a name that is no button.
    int16_t GetButtonState(const std::u16string& name) override;
    // False for a name that is no button.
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

    // ---- State ----
    RoseEvents events;
    std::vector<Button> buttons;
    std::vector<std::u16string> scripts;  // every script loaded, in order
    std::u16string scriptFolder;
    bool showToolTip = false;
    Backdrop backdrop;
    int backdropCount = 0;
    std::u16string pictureFile;
    std::vector<std::u16string> formsLoaded, formsShown;
    int refreshCount = 0;
    std::u16string toolTipFontSize;
    OLE_COLOR toolTipForeColor = 0, toolTipShadowColor = 0, toolTipBackColor = 0;
    int16_t toolTipTime = 0;
    int16_t labelFont = 0, labelFontSize = 0;
    bool labelBold = false, labelItalic = false;
    OLE_COLOR foreColor = 0;
    std::vector<Label> labels;

private:
    FakeToolkit* m_toolkit;
};

}  // namespace termix::fakes
