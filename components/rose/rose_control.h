// RoseControl: the script-driven button panel behind IRose.
#pragma once

#include <QPointer>
#include <QStringList>

#include "controls/rose.h"
#include "rose/rose_panel.h"
#include "platform/widget_control.h"

namespace termix::qt {

// Implements IRose on top of a RosePanel it creates but holds only through a guarded pointer, as
// Qt's parent widget may destroy the panel first. Calls that need the panel therefore test the
// pointer and otherwise do nothing or return a neutral answer. Label settings, script folder and
// error list live here, while buttons, forms and tip style live in the panel.
class RoseControl : public WidgetControl<IRose> {
public:
    // The name becomes the panel's object name, which also identifies it in logged problems.
    RoseControl(QWidget* parent, const std::u16string& name);
    ~RoseControl() override;

    // Replaces all handlers at once; panel callbacks read them at the moment of each event, so
    // rebinding takes effect from the next one.
    void bindEvents(RoseEvents events) override;
    void setScriptFolder(const std::u16string& folder) override;
    void setShowToolTip(bool v) override;
    void SetBackdrop(Picture picture, int16_t width, int16_t height, int16_t left, int16_t top, int16_t flag) override;
    void LoadScript(const std::u16string& path) override;
    void SetButtonState(const std::u16string& name, int16_t state, bool redraw) override;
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

    // The problems of the last script or definitions: "FILE:LINE: what", or "NAME: what".
    const QStringList& lastErrors() const { return m_lastErrors; }
    // The named button of the set being defined (for scripted sessions and tests); null when none.
    RoseButton* buttonWidget(const std::u16string& name) const;

private:
    void report(const QString& problem);
    ButtonLooks looksFor(const QString& picture, const QString& caption, const QString& where);
    void editTip(const std::function<void(TipStyle&)>& change);

    // Becomes null by itself when the widget is destroyed, so test it before each use.
    QPointer<RosePanel> m_panel;
    RoseEvents m_events;
    QString m_scriptFolder;
    QStringList m_lastErrors;
    // A font number for labelFont, which reads values outside 1 to 14 as 1.
    int m_labelFont = 1;
    int m_labelSize = 8;
    bool m_labelBold = false;
    bool m_labelItalic = false;
    // Stored in the system's 0x00BBGGRR order and converted when a label is added; 0 is black.
    OLE_COLOR m_foreColor = 0;
};

}  // namespace termix::qt
