// The speech panel's widget: switch buttons in a row, record-state lamp, level meter, feedback line.
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

#include "rose/rose_button.h"
#include "rose/tip_widget.h"
#include "speechpanel/word_marks.h"

namespace termix::qt {

class SpeechPanelWidget : public QWidget {
    Q_OBJECT
public:
    explicit SpeechPanelWidget(QWidget* parent);

    RoseButton* practice() const { return m_practice; }
    RoseButton* mic() const { return m_mic; }
    RoseButton* recognition() const { return m_recognition; }
    RoseButton* playback() const { return m_playback; }
    TipWidget& tip() { return *m_tip; }
    // For scripted sessions: the learner sets a switch ("practice", "mic", "recognition") to on,
    // clicking it only when it differs; a switch that is not offered or usable does nothing.
    Q_INVOKABLE void learnerSwitch(const QString& which, bool on);
    Q_INVOKABLE void learnerPlayback();

    // Folder of the switch pictures (empty: drawn looks); the looks follow the given states.
    void setPictureFolder(const QString& folder) { m_folder = folder; }
    void updateLooks(bool practiceOn, bool micOn, bool recognitionOn);
    void setBackdrop(const QImage& windowPicture);
    // 0..100.
    void setLevel(double level);
    double level() const { return m_level; }
    // 1 stopped, 2 finished, 3 listening, 4 speech heard.
    void setRecordState(int state);
    void setFeedback(const QString& text, bool shown);
    // The phrase last judged, word by word; shown beside the feedback until speech is heard again.
    void setWordMarks(std::vector<WordMark> marks);
    const std::vector<WordMark>& wordMarks() const { return m_marks; }
    void setFeedbackStyle(const QFont& font, const QColor& colour);

    // The meter's area, and its colour at a fraction 0..1 of its length.
    QRect meterRect() const;
    static QColor meterColour(double fraction);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    int buttonSide() const;
    QRect lampRect() const;
    QRect feedbackRect() const;

    RoseButton* m_practice;
    RoseButton* m_mic;
    RoseButton* m_recognition;
    RoseButton* m_playback;
    TipWidget* m_tip;
    QString m_folder;
    QImage m_backdrop;
    double m_level = 0;
    int m_recordState = 1;
    QString m_feedback;
    bool m_feedbackShown = false;
    QFont m_feedbackFont;
    QColor m_feedbackColour = Qt::black;
    std::vector<WordMark> m_marks;
    bool m_looks[3] = {false, false, false};
    // What each button's looks were made from (practice, mic, recognition, playback): the states,
    // the styles and resizing ask for the looks again, mostly the same, and each is a picture
    // read and decoded or drawn.
    struct LooksSource {
        QString folder;
        QSize size;
        bool on = false;
        bool operator==(const LooksSource&) const = default;
    };
    std::optional<LooksSource> m_looksMade[4];
};

}  // namespace termix::qt
