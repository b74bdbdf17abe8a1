// Tests of the play script parser: every command's form, quoting, and the errors that stop a run.
#include <gtest/gtest.h>

#include "script.h"

using namespace termix::host;
using Kind = ScriptCommand::Kind;

namespace {

// Parses play scripts from strings and checks the commands or the error that come out. A good
// script yields a list of commands, each with its line number and the fields its kind uses. The
// bad scripts yield an error with a line and a reason. The last test calls the word splitter
// directly to pin down how quotes and blanks are treated.
TEST(ScriptParse, CommandsWithTheirArguments) {
    const Script s = parseScript(QStringLiteral(
        "# a comment\n"
        "init\n"
        "\n"
        "  startup\n"
        "move 100\n"
        "move 100 200 6000 4000\n"
        "nav-enabled Next off\n"
        "toolbar-enabled? \"Culture Tips\"\n"
        "click 3\n"
        "click 5 2\n"
        "press toolbar \"Learning Strategies\"\n"
        "focus background btnPlayList1\n"
        "mic on\n"
        "say ../audio/hello.wav\n"
        "wait\n"
        "key Enter\n"));
    // Both assertions stop the test before the indexing below could run past the end. The script
    // has 16 lines, and the comment and the blank line give no command, which leaves 14.
    ASSERT_FALSE(s.error) << s.error->reason.toStdString();
    ASSERT_EQ(s.commands.size(), 14u);
    EXPECT_EQ(s.commands[0].kind, Kind::Init);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[1].kind, Kind::Startup);
    // Move takes one to four numbers and keeps just those given, so the length of the vector tells
    // which were left out.
    EXPECT_EQ(s.commands[2].numbers, std::vector<float>{100});
    EXPECT_EQ(s.commands[3].numbers, (std::vector<float>{100, 200, 6000, 4000}));
    EXPECT_EQ(s.commands[4].kind, Kind::NavEnabledSet);
    EXPECT_EQ(s.commands[4].name, QStringLiteral("Next"));
    EXPECT_FALSE(s.commands[4].on);
    // The question mark is part of the command word: with it the state is read, without it the
    // state is set and on or off must follow.
    EXPECT_EQ(s.commands[5].kind, Kind::ToolbarEnabledGet);
    EXPECT_EQ(s.commands[5].name, QStringLiteral("Culture Tips"));
    EXPECT_EQ(s.commands[6].link, 3);
    // A click without a second number gets button code 1.
    EXPECT_EQ(s.commands[6].buttonCode, 1);
    EXPECT_EQ(s.commands[7].buttonCode, 2);
    EXPECT_EQ(s.commands[8].kind, Kind::Press);
    EXPECT_EQ(s.commands[8].name, QStringLiteral("toolbar"));
    EXPECT_EQ(s.commands[8].button, QStringLiteral("Learning Strategies"));
    EXPECT_EQ(s.commands[9].kind, Kind::Focus);
    EXPECT_TRUE(s.commands[10].on);
    EXPECT_EQ(s.commands[11].name, QStringLiteral("../audio/hello.wav"));
    EXPECT_EQ(s.commands[12].kind, Kind::Wait);
    EXPECT_EQ(s.commands[12].line, 15);
    EXPECT_EQ(s.commands[13].kind, Kind::Key);
    EXPECT_EQ(s.commands[13].name, QStringLiteral("Enter"));
}

// A script with one mistake, the line the error must name, and a part of the reason it must give.
struct BadLine {
    const char* text;
    int line;
    const char* reasonPart;
};

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

// The assertion comes first because the error is empty after a successful parse and is
// dereferenced below.
TEST_P(ScriptErrors, StopWithLineAndReason) {
    const Script s = parseScript(QString::fromUtf8(GetParam().text));
    ASSERT_TRUE(s.error);
    EXPECT_EQ(s.error->line, GetParam().line);
    EXPECT_TRUE(s.error->reason.contains(QString::fromUtf8(GetParam().reasonPart))) << s.error->reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    ::testing::Values(BadLine{"init\njump 3\n", 2, "unknown command \"jump\""},
                      BadLine{"click x\n", 1, "not a whole number"},
                      BadLine{"mic maybe\n", 1, "on or off"},
                      BadLine{"press side Next\n", 1, "unknown panel"},
                      BadLine{"nav-enabled Next\n", 1, "expects 2"},
                      BadLine{"move\n", 1, "expects 1 to 4"},
                      BadLine{"move 1 2 3 4 5\n", 1, "expects 1 to 4"},
                      BadLine{"show now\n", 1, "expects 0"},
                      BadLine{"# ok\n\npress nav \"Next\n", 3, "not closed"},
                      BadLine{"Init\n", 1, "unknown command"},
                      BadLine{"key Escape\n", 1, "unknown key \"Escape\""},
                      BadLine{"key\n", 1, "expects 1"}));

// The splitter returns no value for a quote left open, so the result must be tested before use
// when the input may be bad. Runs of blanks and tabs separate words once, and "" still counts as a
// word, an empty one.
TEST(ScriptWords, QuotesHoldBlanksAndJoinAdjacentText) {
    EXPECT_EQ(*splitScriptWords(QStringLiteral("press  toolbar\t\"Culture Tips\"")),
              (QStringList{"press", "toolbar", "Culture Tips"}));
    EXPECT_EQ(*splitScriptWords(QStringLiteral("say \"\"")), (QStringList{"say", ""}));
    EXPECT_FALSE(splitScriptWords(QStringLiteral("say \"open")));
}

}  // namespace
