// Tests of the report lines: each says what went wrong and names the file, key or step.
#include <gtest/gtest.h>

#include "report_meaning.h"

using namespace termix::host;

// Turns report codes, with their text and setting key, into readable lines and checks that each
// line contains the expected explanation.
TEST(ReportLine, EveryReportSaysWhatWentWrong) {
    // The code alone does not fix the message. Code 0 speaks of settings.txt when the text is
    // empty, of a section for "Toolbar", and of a file without settings for "Empty Collection".
    // With code 5 a key adds the name of the setting that holds the file.
    const struct {
        int code;
        const char* text;
        const char* key;
        const char* says;
    } cases[] = {
        {0, "", "", "code 0: the settings could not be loaded: settings.txt is missing or unreadable"},
        {0, "Toolbar", "", "code 0: the settings section \"Toolbar\" did not load"},
        {0, "Empty Collection", "", "settings.txt holds no settings"},
        {5, "Toolbar script file", "", "code 5: the setting toolbar (the toolbar script file) is missing"},
        {5, "Nav script file", "", "the setting nav (the navigation script file) is missing"},
        {5, "back.bmp", "PICTURE", "code 5: the file 'back.bmp' named by the setting PICTURE does not exist"},
        {5, "back.bmp", "", "the file 'back.bmp' named in the settings does not exist"},
        {11, "", "", "code 11: the tool cannot work: its settings did not load"},
        {11, "Missing Rules", "", "rules.txt is missing or empty"},
        {3, "example {open", "", "code 3: the rule line failed and the tool stopped reading the rules: example {open"},
        {13, "", "", "code 13: an item text could not be built"},
        {42, "", "", "code 42: unknown report code"},
    };
    // The match is on a part of the line, so some cases leave out the "code 5:" prefix, and
    // wording around the expected part may change without failing the test.
    for (const auto& c : cases) {
        const QString line = reportLine(c.code, QString::fromUtf8(c.text), QString::fromUtf8(c.key));
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.says))) << line.toStdString();
    }
}
