// A word processor opens the library's rich text: LibreOffice converts it to plain text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "base/text.h"
#include "rtf/rtf_library.h"

namespace termix::rtf {
namespace {

namespace fs = std::filesystem;

// Has LibreOffice convert a document made by RtfLibrary and looks for the input sentences in the
// plain text it writes. findOnPath decides whether the test runs at all: an empty path means the
// program was not found, and the test is skipped. Input, converter profile and output share one
// temporary directory, removed at the end.
fs::path findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // getenv gives null for an unset PATH, and a string must not be built from null.
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir) / program;
        // Joining an empty entry would give the bare program name, which would be looked up in the
        // current directory.
        if (!dir.empty() && fs::exists(candidate)) return candidate;
    }
    return {};
}

TEST(LibreOffice, ConvertsTheRichTextToTheExampleText) {
    const fs::path soffice = findOnPath("soffice");
    if (soffice.empty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";

    const std::vector<std::u16string> sentences{
        u"Good morning, sir!",
        u"\u00C7a va tr\u00E8s bien, \u00E0 bient\u00F4t {merci}.",
        u"\u0414\u043E\u0431\u0440\u043E\u0435 \u0443\u0442\u0440\u043E!",
    };
    std::vector<ExampleEntry> examples;
    for (const auto& s : sentences) examples.push_back({u"", {s}});
    SentenceFormat8 format;
    format.FontName = "Times New Roman";
    format.FontSize = 11;
    format.SeparatorFont = "Times New Roman";
    format.SeparatorFontSize = 11;
    format.SeparatorChar = "*";
    RtfLibrary library;
    bool first = true;
    const std::string rtf = library.CreateRTFText(0, 0, 90, examples, format, first);

    // The random number keeps test runs on one machine out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("termix-rtf-lo-" + std::to_string(std::random_device()()));
    fs::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // converter opens it.
    std::ofstream(dir / "examples.rtf", std::ios::binary) << rtf;
    const std::string command = "'" + soffice.string() + "' -env:UserInstallation=file://" + (dir / "profile").string() +
                                " --headless --convert-to 'txt:Text (encoded):UTF8' --outdir '" + dir.string() + "' '" +
                                (dir / "examples.rtf").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(dir / "examples.txt", std::ios::binary);
    ASSERT_TRUE(in) << "no text written";
    std::stringstream text;
    text << in.rdbuf();
    // A search, not a comparison of the whole text, because separators and line ends stand between
    // the sentences.
    for (const auto& s : sentences) EXPECT_NE(text.str().find(toUtf8(s)), std::string::npos) << toUtf8(s);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace termix::rtf
