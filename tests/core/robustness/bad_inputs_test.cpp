// Bad lesson inputs through the tool on the fakes: empty and huge rules, junk settings, invalid UTF-8.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "content/mod_termix.h"
#include "fakes/fake_world.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

namespace termix {
namespace {

using testing::ElementsAre;
using Report = std::pair<int32_t, std::u16string>;

// A tool object initialised on usable settings, ready for Startup with whatever rules a test adds.
class BadInputTest : public testing::Test {
protected:
    void SetUp() override {
        w.manager().setSetting(u"toolbar", u"toolbar.txt");
        w.manager().setSetting(u"nav", u"nav.txt");
        w.manager().setSetting(u"rivetSentSearchChar1", u"{");
        w.manager().setSetting(u"rivetSentSearchChar2", u"}");
        w.manager().setSetting(u"rivetSentReplaceChar1", u"<");
        w.manager().setSetting(u"rivetSentReplaceChar2", u">");
        w.manager().setSetting(u"rivetlist.CTsymbol", u"*");
        w.toolkit().addFile(u"/lesson/interface/toolbar.txt", "button Help\n");
        w.toolkit().addFile(u"/lesson/interface/nav.txt", "button Next\n");
        std::u16string id = u"Termix1";
        VARIANT_BOOL ok = 0;
        ASSERT_EQ(tool->Init(w.mgr(), id, w.parentHwnd(), &ok), S_OK);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(reports().empty());
    }

    // Startup with the rules as the lines of one text (what rules.txt would hold).
    HRESULT startWith(const std::string& utf8) {
        std::size_t from = 0;
        while (from < utf8.size()) {
            std::size_t end = utf8.find('\n', from);
            if (end == std::string::npos) end = utf8.size();
            w.manager().addRule(fromUtf8(std::string_view(utf8).substr(from, end - from)));
            from = end + 1;
        }
        return tool->Startup();
    }

    // Startup must come back whatever the rules: a lesson file is never allowed to hang the host
    // (a regression to quadratic work on these inputs runs into the test timeout).
    void expectStartup(const std::string& rules) { EXPECT_EQ(startWith(rules), S_OK); }

    const std::vector<Report>& reports() { return w.manager().reports; }

    fakes::FakeWorld w;
    ComPtr<CTermix> tool = CTermix::create();
};

TEST_F(BadInputTest, EmptyRulesReportMissingRules) {
    EXPECT_EQ(startWith(""), S_OK);
    EXPECT_THAT(reports(), ElementsAre(Report{11, u"Missing Rules"}));
}

TEST_F(BadInputTest, RulesWithoutAnyItemTextReportAStartupFailure) {
    // Only comments and examples: no text line, so no link for the item list.
    EXPECT_EQ(startWith("# a comment\nexample Hello.\n"), S_OK);
    EXPECT_THAT(reports(), ElementsAre(Report{1, u"IToolTalk"}));
}

TEST_F(BadInputTest, TenMegabytesOfItemsStopAtTheSixteenBitLimit) {
    std::string rules;
    for (int k = 0; rules.size() < 10'000'000; ++k)
        rules += "text Item number " + std::to_string(k) + ", with words\nexample An {example} of it.\n";
    expectStartup(rules);
    ASSERT_GE(reports().size(), 2u);
    // The item whose start no longer fits is the failing line; the parse stops there.
    EXPECT_EQ(reports()[reports().size() - 2].first, 3);
    EXPECT_EQ(reports().back(), (Report{11, u"Error in Rules"}));
    EXPECT_LE(modTermix().ListText.size(), 32768u + 64u);
}

TEST_F(BadInputTest, TenMegabytesOfExamplesForOneItemStopAtTheSixteenBitLimit) {
    std::string rules = "text One\n";
    while (rules.size() < 10'000'000) rules += "example A {short} one.\n";
    expectStartup(rules);
    ASSERT_EQ(reports().size(), 2u);
    EXPECT_EQ(reports()[0], (Report{3, u"example A {short} one."}));
    EXPECT_EQ(reports()[1], (Report{11, u"Error in Rules"}));
}

TEST_F(BadInputTest, OneTenMegabyteItemTextIsCutAtTheSixteenBitLimit) {
    std::string rules = "text ";
    while (rules.size() < 10'000'000) rules += "word ";
    rules += "\nexample e\n";
    expectStartup(rules);
    ASSERT_FALSE(reports().empty());
    EXPECT_EQ(reports().front().first, 13);
}

TEST_F(BadInputTest, OneTenMegabyteExampleWithMarksIsConverted) {
    std::string rules = "text One\nexample ";
    while (rules.size() < 10'000'000) rules += "{a}b";
    rules += "\n";
    expectStartup(rules);
    EXPECT_TRUE(reports().empty());
    ASSERT_EQ(tool->ExampleList.size(), 1u);
    const std::u16string& example = tool->ExampleList[0].Lines[0];
    EXPECT_EQ(example.substr(0, 8), u"<a>b<a>b");
    EXPECT_EQ(example.find_first_of(u"{}"), std::u16string::npos);  // every pair was replaced
}

TEST_F(BadInputTest, InvalidUtf8ShowsReplacementCharactersAndParses) {
    EXPECT_EQ(startWith("text caf\xE9 \xC3\n"
                        "example \xFF\xFE {bad} \xF0\x9F\n"),
              S_OK);
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(modTermix().ListText, u"caf\uFFFD \uFFFD\r\n\r\n");
}

// Settings of binary junk, split into lines at the first "=" as settings.txt is read.
// Init still succeeds: the tool is loaded but cannot work (code 11), as with any failing section.
TEST(BadSettings, BinaryJunkIsReportedAsAMissingToolbarScript) {
    fakes::FakeWorld w;
    std::mt19937 random(7);
    std::string junk;
    for (int k = 0; k < 64 * 1024; ++k) junk += static_cast<char>(random() & 0xFF);
    std::size_t from = 0;
    while (from < junk.size()) {
        std::size_t end = junk.find('\n', from);
        if (end == std::string::npos) end = junk.size();
        const std::u16string line = fromUtf8(std::string_view(junk).substr(from, end - from));
        const std::size_t eq = line.find(u'=');
        if (eq != std::u16string::npos) w.manager().setSetting(trimSpaces(line.substr(0, eq)), line.substr(eq + 1));
        from = end + 1;
    }
    ComPtr<CTermix> tool = CTermix::create();
    std::u16string id = u"Termix1";
    VARIANT_BOOL ok = -1;
    EXPECT_EQ(tool->Init(w.mgr(), id, w.parentHwnd(), &ok), S_OK);
    EXPECT_TRUE(ok);
    EXPECT_THAT(w.manager().reports,
                ElementsAre(Report{5, u"Toolbar script file"}, Report{0, u"Toolbar"}, Report{11, u""}));
}

}  // namespace
}  // namespace termix
