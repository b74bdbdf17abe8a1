// PrintDocString on QPrinter.
#include "print/print_library.h"

#include <QPrintDialog>
#include <QPrinter>
#include <cstdlib>
#include <exception>

#include "base/failure.h"
#include "platform/qt_bridge.h"
#include "platform/qt_toolkit.h"
#include "print/text_pages.h"

namespace termix::qt {

namespace {
constexpr int32_t kPrinterError = 482;
constexpr qreal kMarginMm = 20;
constexpr int kPointSize = 11;

QFont readableFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(kPointSize);
    return f;
}

void printOn(QPrinter& printer, const QString& text) {
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    try {
        printTextPages(printer, text, readableFont());
    } catch (const std::exception& e) {
        throw Failure(kPrinterError, u"Printer error: " + fromQString(QString::fromUtf8(e.what())));
    }
}
}  // namespace

void PrintLibrary::PrintDocString(HWND window, const std::string& text) {
    const QString body = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const char* target = std::getenv("TERMIX_PRINT_TO");
    if (target && *target) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromLocal8Bit(target));
        printer.setDocName(QStringLiteral("Termix word list"));
        printOn(printer, body);
        return;
    }
    if (!hasDisplay()) throw Failure(kPrinterError, u"Printer error: no printer can be chosen without a display");
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Termix word list"));
    QWidget* parent = widgetOfHandle(window);
    QPrintDialog dialog(&printer, parent ? parent->window() : nullptr);
    if (dialog.exec() != QDialog::Accepted) return;
    printOn(printer, body);
}

}  // namespace termix::qt
