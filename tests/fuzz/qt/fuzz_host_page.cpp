// Fuzzes the host's page loading: arbitrary bytes as a lesson's host page, read with the page rules and
// laid out in a page view whose pictures and links resolve only inside the lesson.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include "../fuzz_common.h"
#include "files/file_limits.h"
#include "host_page.h"

using namespace termix;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

namespace {
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fuzz::fail("temporary file");
    f.write(bytes);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // lesson/host/page.html is the input; a picture and a page lie beside it, a secret outside the lesson.
    static QTemporaryDir dir;
    static const QString lesson = dir.filePath(QStringLiteral("lesson"));
    static const QString host = lesson + QStringLiteral("/host");
    static bool made = [] {
        QDir().mkpath(host);
        write(dir.filePath(QStringLiteral("secret.html")), "<p>SECRET7OUTSIDE</p>");
        write(host + QStringLiteral("/other.html"), "<p>other</p>");
        return true;
    }();
    (void)made;
    const QString page = host + QStringLiteral("/page.html");
    write(page, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    QString why;
    const auto html = host::loadHostPage(lesson, page, &why);
    if (fuzz::showing()) std::fprintf(stderr, "show: %s\n", html ? "shown" : qPrintable(why));
    if (!html) {
        if (host::htmlNestingDepth(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size))) <=
            files::kMaxHostPageDepth)
            fuzz::fail("a page within the limits refused", why.toStdString());
        return 0;
    }
    host::HostPageBrowser browser(lesson, host);
    browser.resize(300, 200);
    browser.setHtml(*html);
    browser.document()->size();  // lays the page out
    if (browser.toPlainText().contains(QStringLiteral("SECRET7OUTSIDE")) && !html->contains(QStringLiteral("SECRET7OUTSIDE")))
        fuzz::fail("text from outside the lesson");
    return 0;
}
