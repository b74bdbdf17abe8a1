// PrintDocString into a PDF file (TERMIX_PRINT_TO), read back with pdftotext.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>

#include "base/failure.h"
#include "print/print_library.h"

namespace termix::qt {
namespace {

// Prints strings to a PDF and checks the result with the command-line tools pdftotext and pdfinfo.
// The fixture points TERMIX_PRINT_TO at a file in a temporary folder, which has to happen before
// PrintDocString is called. pdfText returns an empty string when its tool does not finish within
// 30 seconds, so a text check then fails instead of hanging.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the number after the six characters of "Pages:", and gives 0 when no such line was
// printed.
int pdfPages(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return 0;
}

class PrintTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without a folder.
        ASSERT_TRUE(m_dir.isValid());
        m_pdf = m_dir.filePath("list.pdf");
        setenv("TERMIX_PRINT_TO", m_pdf.toLocal8Bit().constData(), 1);
    }
    void TearDown() override { unsetenv("TERMIX_PRINT_TO"); }
    QTemporaryDir m_dir;
    QString m_pdf;
};

TEST_F(PrintTest, TheListTextReachesThePdfInEveryScript) {
    const std::string list =
        "good morning\r\n\r\ncafé crème – naïve\r\n\r\nдоброе утро\r\n\r\nshalom שלום\r\n\r\nthank you\r\n\r\n";
    PrintLibrary().PrintDocString(0, list);
    ASSERT_TRUE(QFile::exists(m_pdf));
    const QString text = pdfText(m_pdf);
    for (const char* expected : {"good morning", "café crème", "naïve", "доброе утро", "thank you"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Extracted right-to-left text may come in reading order or in drawn order, so both are
    // accepted.
    EXPECT_TRUE(text.contains(QString::fromUtf8("שלום")) || text.contains(QString::fromUtf8("םולש")));
}

TEST_F(PrintTest, ALongListBreaksOntoPagesInOrder) {
    std::string list;
    // Each item is followed by a blank line, so 150 items make about 300 lines, enough for three
    // pages.
    for (int i = 1; i <= 150; ++i) list += "item " + std::to_string(i) + "\r\n\r\n";
    PrintLibrary().PrintDocString(0, list);
    EXPECT_GE(pdfPages(m_pdf), 3);
    const QString text = pdfText(m_pdf);
    // The newline keeps "item 1" from matching "item 10" or "item 100".
    EXPECT_LT(text.indexOf("item 1\n"), text.indexOf("item 150"));
    EXPECT_TRUE(text.contains("item 75"));
}

TEST_F(PrintTest, AnUnwritableTargetIsAFailure) {
    // Replaces the path from SetUp; TearDown still removes the variable.
    setenv("TERMIX_PRINT_TO", "/nonexistent-folder/x/list.pdf", 1);
    EXPECT_THROW(PrintLibrary().PrintDocString(0, "text"), Failure);
}

TEST(PrintWithoutTarget, WithoutADisplayThereIsNoDialogButAFailure) {
    unsetenv("TERMIX_PRINT_TO");
    EXPECT_THROW(PrintLibrary().PrintDocString(0, "text"), Failure);
}

}  // namespace
}  // namespace termix::qt
