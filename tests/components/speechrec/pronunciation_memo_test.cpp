// The memo of pronunciations in the user's cache folder: later starts answer from it, a changed or
// damaged memo or dictionary never gives a wrong answer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "pronunciation_memo.h"

using namespace termix::speechrec;

namespace {

class Memo : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const char* old = std::getenv("XDG_CACHE_HOME");
        m_oldCache = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CACHE_HOME", m_dir.filePath("cache").toStdString().c_str(), 1);
        m_dict = m_dir.filePath("x.dict").toStdString();
    }
    void TearDown() override {
        if (m_oldCache) setenv("XDG_CACHE_HOME", m_oldCache->c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
    }
    void writeDictionary(const std::string& text) { std::ofstream(m_dict, std::ios::binary | std::ios::trunc) << text; }

    QTemporaryDir m_dir;
    std::optional<std::string> m_oldCache;
    std::string m_dict;
};

const std::string kDictionary = "good G UH D\nmorning M AO R N IH NG\nthe DH AH\nthe(2) DH IY\n";

TEST_F(Memo, ALaterStartAnswersFromTheMemoAsTheDictionaryWould) {
    writeDictionary(kDictionary);
    const std::vector<std::string> words{"the", "morning", "missing"};
    const Pronunciations expected{{"morning", {"M AO R N IH NG"}}, {"the", {"DH AH", "DH IY"}}};
    EXPECT_EQ(PronunciationMemo(m_dict).lookUp(words), expected);
    ASSERT_TRUE(std::filesystem::exists(PronunciationMemo::fileFor(m_dict)));

    // The next start reads the memo; with the dictionary gone, only the memo can answer.
    PronunciationMemo next(m_dict);
    std::filesystem::remove(m_dict);
    EXPECT_EQ(next.lookUp(words), expected);  // "missing" is remembered as missing
    writeDictionary(kDictionary);
    // A word the memo lacks still comes from the dictionary.
    EXPECT_EQ(next.lookUp({"good", "the"}), (Pronunciations{{"good", {"G UH D"}}, {"the", {"DH AH", "DH IY"}}}));

    // Written again, the dictionary has a new time, so the memo began afresh with "good". The words
    // of a later start join it, each answered from the memo alone.
    ASSERT_TRUE(PronunciationMemo(m_dict).lookUp({"morning", "missing"}));
    PronunciationMemo third(m_dict);
    std::filesystem::remove(m_dict);
    EXPECT_EQ(third.lookUp({"morning", "good", "missing"}),
              (Pronunciations{{"good", {"G UH D"}}, {"morning", {"M AO R N IH NG"}}}));
    EXPECT_FALSE(third.lookUp({"the"}));  // dropped with the stale memo
}

TEST_F(Memo, AChangedDictionaryOrADamagedMemoIsNotTrusted) {
    writeDictionary(kDictionary);
    ASSERT_TRUE(PronunciationMemo(m_dict).lookUp({"good", "the"}));
    writeDictionary("good G IH D\nthe DH AH\n");  // another size: the memo's answers are stale
    EXPECT_EQ(PronunciationMemo(m_dict).lookUp({"good", "morning"}), (Pronunciations{{"good", {"G IH D"}}}));

    std::ofstream(PronunciationMemo::fileFor(m_dict), std::ios::binary | std::ios::trunc) << "termix pronunciation memo 1\n\tjunk\n\n";
    EXPECT_EQ(PronunciationMemo(m_dict).lookUp({"good"}), (Pronunciations{{"good", {"G IH D"}}}));

    // Lines out of order (edited by hand) may be missed and asked of the dictionary again, never
    // misread as another word's; a line cut short at the end is not read.
    std::string memo;
    {
        std::ifstream in(PronunciationMemo::fileFor(m_dict), std::ios::binary);
        std::string header, dictionary;
        std::getline(in, header);
        std::getline(in, dictionary);
        memo = header + '\n' + dictionary + "\nzebra\tZ IY B R AH\nthe\tDH AX\ngood\nmorning\tM AO R N IH N";
    }
    std::ofstream(PronunciationMemo::fileFor(m_dict), std::ios::binary | std::ios::trunc) << memo;
    const auto answer = PronunciationMemo(m_dict).lookUp({"zebra", "the", "good", "morning"});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->count("morning"), 0u);
    for (const auto& [word, pronunciations] : *answer) {
        const std::map<std::string, std::vector<std::vector<std::string>>> either{
            {"zebra", {{"Z IY B R AH"}}}, {"the", {{"DH AX"}, {"DH AH"}}}, {"good", {{"G IH D"}}}};
        ASSERT_TRUE(either.count(word)) << word;
        EXPECT_NE(std::find(either.at(word).begin(), either.at(word).end(), pronunciations), either.at(word).end()) << word;
    }
    EXPECT_FALSE(PronunciationMemo(m_dir.filePath("none.dict").toStdString()).lookUp({"good"}));
}

}  // namespace
