// libtermix-print.so: text printed on QPrinter, through the print dialog or into a PDF file.
#include <QPrintDialog>
#include <QPrinter>
#include <exception>

#include "print/printer_module.h"
#include "print/text_pages.h"

namespace termix::qt {

namespace {

// Prints each text on a QPrinter made for that one call, set up for PDF or by the dialog; both
// ways end in printOn(). Standard exceptions from the page layout are caught there and cross the
// module's interface as false with a message.
constexpr qreal kMarginMm = 20;
constexpr int kPointSize = 11;

QFont readableFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    // The hint steers Qt to another sans-serif font where the named one is not installed.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(kPointSize);
    return f;
}

bool printOn(QPrinter& printer, const QString& text, QString* error) {
    // Has to precede the printing, which takes the device's width and height as its page area.
    // After the dialog it also replaces margins chosen there.
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    try {
        printTextPages(printer, text, readableFont());
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

class QtPrinter final : public Printer {
public:
    bool printToPdf(const QString& file, const QString& docName, const QString& text, QString* error) const override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setDocName(docName);
        return printOn(printer, text, error);
    }

    bool printWithDialog(QWidget* parent, const QString& docName, const QString& text, QString* error) const override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(docName);
        QPrintDialog dialog(&printer, parent);
        // True with *error untouched, because the caller turns false into a failure.
        if (dialog.exec() != QDialog::Accepted) return true;
        return printOn(printer, text, error);
    }
};

}  // namespace

}  // namespace termix::qt

// C linkage keeps the name unmangled, so that it equals kPrintModuleEntry, and default visibility
// exports it. The object is static and stays the module's: callers must not delete it.
extern "C" __attribute__((visibility("default"))) const termix::qt::Printer* termix_printer() {
    static const termix::qt::QtPrinter printer;
    return &printer;
}
