// The plain Qt programs that the host's whole-process figures are set against:
//   reference_qt window   a main window with a menu bar and a label; quits after its first frame
//   reference_qt label    one label shown (offscreen for check), quits once it is shown
//   reference_qt links    a label of 16 linked phrases (as the sample lesson's list), stays open
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <cstring>

namespace {

// Quits after the event that painted the label for the first time.
class FirstFrame : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
        return false;
    }

private:
    bool m_seen = false;
};

QString linkedPhrases() {
    const char* phrases[] = {"Hello!", "Good morning!", "How are you?", "I'm fine, thanks.", "Nice to meet you.",
                             "Thank you very much!", "You're welcome.", "Excuse me.", "I'm sorry.", "Goodbye!",
                             "See you later.", "Have a nice day!", "What's your name?", "My name is Anna.",
                             "Where are you from?", "I'm from Berlin."};
    QString html;
    for (int i = 0; i < 16; ++i)
        html += QStringLiteral("<p style='font-size:16pt'><a href='%1'>%2</a></p>").arg(i).arg(QString::fromUtf8(phrases[i]));
    return html;
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "window";
    QApplication app(argc, argv);
    if (!std::strcmp(mode, "label")) {
        QLabel label(QStringLiteral("Termix"));
        label.show();
        QTimer::singleShot(0, &app, &QApplication::quit);
        return app.exec();
    }
    if (!std::strcmp(mode, "links")) {
        QLabel list(linkedPhrases());
        list.setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        list.setWindowTitle(QStringLiteral("reference links"));
        list.setGeometry(0, 0, 340, 600);
        list.show();
        return app.exec();
    }
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Lesson"));
    auto* label = new QLabel(QStringLiteral("Termix"), &window);
    window.setCentralWidget(label);
    window.resize(1100, 720);
    FirstFrame watch;
    label->installEventFilter(&watch);
    window.show();
    return app.exec();
}
