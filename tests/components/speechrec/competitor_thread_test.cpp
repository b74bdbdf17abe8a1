// The engine's competitor thread: near words chosen after the words were prepared, the same
// whenever the thread gets to them, and an engine freed while it works.
#include <gtest/gtest.h>
#include <pocketsphinx.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine.h"
#include "speech_test_support.h"
#include "wordnet_fixture.h"

using namespace termix::speechrec;

namespace {

// "understaff", a word rare enough to be no candidate until the second list asks for it, would be a
// neighbour of "understand" were the second list's words taken among the first list's candidates.
const std::vector<std::string> kFirst{"understand", "turn", "left", "two", "you"};
const std::vector<std::string> kSecond{"understaff", "ten", "you", "weather"};  // "you" asked again

std::shared_ptr<Engine> freshEngine() { return Engine::load(*findModel("en-us")); }

// Prepares words and waits until the competitor thread has chosen their near words.
void chooseNearWords(Engine& engine, const std::vector<std::string>& words) {
    std::unique_lock lock(engine.mutex());
    engine.prepareWords(words);
    engine.awaitNearWords(lock);
}

bool inDecoder(Engine& engine, const std::string& word) {
    char* phones = ps_lookup_word(engine.decoder(), word.c_str());
    std::free(phones);
    return phones != nullptr;
}

}  // namespace

TEST(CompetitorThread, ChoosesTheSameWhetherASecondListComesBeforeOrAfterIt) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    const auto early = freshEngine(), late = freshEngine();
    ASSERT_TRUE(early && late);
    {  // both lists queued while the thread still reads the language model
        std::unique_lock lock(early->mutex());
        early->prepareWords(kFirst);
        early->prepareWords(kSecond);
        early->awaitNearWords(lock);
    }
    {
        std::unique_lock lock(late->mutex());
        late->prepareWords(kFirst);
        late->awaitNearWords(lock);
        late->prepareWords(kSecond);
        late->awaitNearWords(lock);
    }
    std::unique_lock a(early->mutex()), b(late->mutex());
    for (const auto* list : {&kFirst, &kSecond})
        for (const auto& word : *list) {
            const auto& chosen = early->nearWords(word);
            EXPECT_FALSE(chosen.words.empty()) << word;
            EXPECT_EQ(chosen.words, late->nearWords(word).words) << word;
            EXPECT_EQ(chosen.neighbours, late->nearWords(word).neighbours) << word;
            for (const auto& near : chosen.words) EXPECT_TRUE(inDecoder(*early, near)) << word << " -> " << near;
        }
    const auto& understand = early->nearWords("understand").words;
    EXPECT_EQ(std::count(understand.begin(), understand.end(), "understaff"), 0);
    EXPECT_TRUE(early->nearWords("zzyzx").words.empty());  // never prepared
}

TEST(CompetitorThread, AnEngineFreedWhileTheThreadWorksOrBeforeItStarts) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    auto busy = freshEngine();
    ASSERT_TRUE(busy);
    {
        std::lock_guard lock(busy->mutex());
        busy->prepareWords(kFirst);
    }
    busy.reset();  // joins the thread mid-work (the sanitiser build catches a use after free)
    auto idle = freshEngine();
    ASSERT_TRUE(idle);
    idle.reset();  // no thread was started
}

// A given name that is no word is no competitor; without the lists it is one as any word ("carry",
// here a name, is the first neighbour of "very"; "marry" is also a word).
TEST(CompetitorThread, LeavesOutGivenNamesThatAreNoWords) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    QTemporaryDir dir;
    ModelPaths paths = *findModel("en-us");
    paths.names = dir.filePath("names").toStdString();
    paths.wordList = dir.filePath("words").toStdString();
    std::ofstream(paths.names) << "Carry\nMarry\n";
    std::ofstream(paths.wordList) << "marry\nvery\n";
    const auto named = Engine::load(paths);
    paths.names.clear();
    const auto plain = Engine::load(paths);
    ASSERT_TRUE(named && plain);
    for (const auto& engine : {named, plain}) chooseNearWords(*engine, {"very"});
    auto has = [](const std::vector<std::string>& list, const char* word) {
        return std::find(list.begin(), list.end(), word) != list.end();
    };
    std::unique_lock a(named->mutex()), b(plain->mutex());
    const NearWordChoice& withNames = named->nearWords("very");
    const NearWordChoice& without = plain->nearWords("very");
    EXPECT_TRUE(has(without.words, "carry"));
    EXPECT_TRUE(has(without.rivals, "carry"));
    EXPECT_FALSE(has(withNames.words, "carry"));
    EXPECT_FALSE(has(withNames.rivals, "carry"));
    EXPECT_TRUE(has(withNames.words, "marry"));  // also a word
}

TEST(CompetitorThread, TakesTheOppositesOfTheDatabaseOfMeanings) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    QTemporaryDir dir;
    test::writeDatabase(dir.path(), {{"open", "v", {"open"}, {{"!", "close", "0101"}}},
                                     {"close", "v", {"close", "shut"}, {{"!", "open", "0101"}}}});
    ModelPaths paths = *findModel("en-us");
    paths.wordNet = dir.path().toStdString();
    const auto meant = Engine::load(paths);
    paths.wordNet.clear();
    const auto plain = Engine::load(paths);
    ASSERT_TRUE(meant && plain);
    for (const auto& engine : {meant, plain}) chooseNearWords(*engine, {"open"});
    const auto atNeighboursCost = [](const NearWordChoice& c, const char* word) {
        return std::find(c.words.begin(), c.words.begin() + std::ptrdiff_t(c.neighbours), word) !=
               c.words.begin() + std::ptrdiff_t(c.neighbours);
    };
    std::unique_lock a(meant->mutex()), b(plain->mutex());
    const NearWordChoice& with = meant->nearWords("open");
    EXPECT_TRUE(atNeighboursCost(with, "close"));
    EXPECT_FALSE(atNeighboursCost(with, "shut"));  // the antonym is "close"'s alone
    EXPECT_NE(std::find(with.rivals.begin(), with.rivals.end(), "close"), with.rivals.end());
    EXPECT_FALSE(atNeighboursCost(plain->nearWords("open"), "close"));
}

TEST(CompetitorThread, ANegatedWordAndItsAffirmativeAreEachOthersOpposites) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    ModelPaths paths = *findModel("en-us");
    paths.wordNet.clear();
    const auto engine = Engine::load(paths);
    ASSERT_TRUE(engine);
    chooseNearWords(*engine, {"don't", "is"});
    std::unique_lock lock(engine->mutex());
    // "do" is two phones shorter than "don't": no neighbour in sound, but the phrase's opposite.
    for (const auto& [word, opposite] : {std::pair{"don't", "do"}, {"is", "isn't"}}) {
        const NearWordChoice& c = engine->nearWords(word);
        const auto end = c.words.begin() + std::ptrdiff_t(c.neighbours);
        EXPECT_NE(std::find(c.words.begin(), end, opposite), end) << word;
        EXPECT_NE(std::find(c.rivals.begin(), c.rivals.end(), opposite), c.rivals.end()) << word;
    }
}
