// Reading the model's phone set and a few words' pronunciations straight from the model files.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>

#include "dictionary_lookup.h"
#include "engine.h"
#include "language_models.h"
#include "model_phones.h"
#include "speaker_transform.h"
#include "speech_test_support.h"

using namespace termix::speechrec;

namespace {

// The stream is a temporary, closed at the end of its statement, so the bytes are on disk before
// the path is returned. Binary mode keeps line ends and NULs as given. The folder goes with dir,
// so the path is good only while dir lives.
std::string write(const QTemporaryDir& dir, const char* name, const std::string& bytes) {
    const std::string path = dir.filePath(name).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace

TEST(DictionaryLookup, FindsOnlyTheAskedWordsWithTheirAlternativesInOrder) {
    QTemporaryDir dir;
    // The order matters: the third entry of "the" comes after "then" and "their(3)", so a reader
    // that stops at the first other word loses it. The tabs, the carriage return, the doubled
    // spaces, the leading spaces and the # remark must not reach the phones.
    const std::string dict = write(dir, "x.dict",
                                   "a AH\n"
                                   "a(2)\tEY\n"           // a one-letter word and its alternative
                                   "the DH AH\r\n"
                                   "the(2)  DH   IY # before vowels\n"
                                   "then DH EH N\n"
                                   "  their(3) DH EH R\n"
                                   "theirs\n"             // no phones: no entry
                                   "read(x) R IY D\n"     // not an alternative of "read"
                                   "the(3)\tDH IH\n"
                                   "don't D OW N T");  // no newline at the end
    // "the" is asked twice and must still get its three pronunciations once. "theirs" has a line
    // but no phones, and "missing" has no line, so neither gets a key.
    const auto found = lookUpPronunciations(dict, {"the", "their", "theirs", "read", "don't", "missing", "the", "a"});
    ASSERT_TRUE(found);
    const Pronunciations expected{{"a", {"AH", "EY"}},
                                  {"the", {"DH AH", "DH IY", "DH IH"}},
                                  {"their", {"DH EH R"}},
                                  {"read", {"R IY D"}},
                                  {"don't", {"D OW N T"}}};
    EXPECT_EQ(*found, expected);
    // Asking for no words gives an empty map, while a file that cannot be opened gives no value at
    // all, so a caller can tell the two apart.
    EXPECT_EQ(lookUpPronunciations(dict, {}), Pronunciations{});
    EXPECT_FALSE(lookUpPronunciations(dir.filePath("none.dict").toStdString(), {"the"}));
}

TEST(DictionaryLookup, LinesAcrossTheReadBlocksOfALargeFile) {
    // Filler lines up to a few bytes before each 64 KiB boundary, then a wanted line across it.
    std::string text;
    // A filler line is 12 bytes. The first round stops at 5461 * 12 = 65532, so "morn" lies before
    // the boundary at 65536 and "ing" after it. With the 23 bytes of the "morning" line and 10921
    // more fillers, the second stops at 196607, one byte before 196608, and "zebra" is split after
    // its "z".
    for (std::size_t boundary : {std::size_t(1) << 16, std::size_t(3) << 16}) {
        while (text.size() + 12 < boundary) text += "filler F IH\n";
        text += boundary == (1u << 16) ? "morning M AO R N IH NG\n" : "zebra Z IY B R AH\n";
    }
    // The long line matches nothing and must be passed over without losing the start of the next
    // one, which also ends the file without a newline.
    text += std::string(70000, 'x') + " X\n" + "zebra(2) Z EH B R AH";  // a line longer than a block
    QTemporaryDir dir;
    const auto found = lookUpPronunciations(write(dir, "big.dict", text), {"morning", "zebra", "filler"});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->at("morning"), std::vector<std::string>{"M AO R N IH NG"});
    EXPECT_EQ(found->at("zebra"), (std::vector<std::string>{"Z IY B R AH", "Z EH B R AH"}));
    // Equal pronunciations are not merged: the loop wrote 16382 filler lines.
    EXPECT_GT(found->at("filler").size(), 1000u);
}

TEST(ModelPhones, BinaryDefinitionInEitherByteOrder) {
    // Version, description, ten counts (base phones first, silence's index last), the names.
    auto mdef = [](bool bigEndian) {
        // Puts byte i of v at index i, or at 3 - i for big-endian: 5 becomes 05 00 00 00 or 00 00
        // 00 05, whatever the byte order of the machine running the test.
        auto int32 = [bigEndian](uint32_t v) {
            std::string b(4, '\0');
            for (int i = 0; i < 4; ++i) b[std::size_t(bigEndian ? 3 - i : i)] = char(v >> (8 * i));
            return b;
        };
        const std::string description = "BEGIN FILE FORMAT DESCRIPTION\nEND FILE FORMAT DESCRIPTION\n";
        // The magic is reversed along with the numbers, which is how a reader can tell the order.
        // The description's length goes before it, so the counts can be found after a text of any
        // length. The 5 is the number of names written below.
        std::string s = std::string(bigEndian ? "FDMB" : "BMDF") + int32(1) + int32(uint32_t(description.size())) +
                        description + int32(5);
        // The counts that should not matter are 99, so that one taken for the base phones or the
        // states shows in the result.
        s += int32(99) + int32(3);  // all phones, then the emitting states of each
        for (int i = 0; i < 6; ++i) s += int32(99);
        // Counted from 0, index 3 is "SIL" in the list below.
        s += int32(3);
        // Adding '\0' as a character keeps the terminator, which a string literal would lose.
        for (const char* phone : {"+NSN+", "ZH", "AA", "SIL", "B"}) s += std::string(phone) + '\0';
        return s + "triphones follow";
    };
    QTemporaryDir dir;
    // Sorted, unlike the file's order, and without the filler and silence.
    const std::vector<std::string> expected{"AA", "B", "ZH"};
    for (bool bigEndian : {false, true}) {
        const ModelDefinition model = readModelDefinition(write(dir, bigEndian ? "be" : "le", mdef(bigEndian)));
        EXPECT_EQ(model.phones, expected);
        EXPECT_EQ(model.emittingStates, 3);
    }
    // The magic, version, length and 58 bytes of description take 70 bytes and the ten counts 40
    // more, so a cut at 100 falls within the eighth count, before the names.
    EXPECT_TRUE(readModelDefinition(write(dir, "cut", mdef(false).substr(0, 100))).phones.empty());
}

TEST(ModelPhones, TextDefinitionAndFilesThatAreNeither) {
    QTemporaryDir dir;
    // n_base is 4, so the first four rows are the base phones, and two of those are marked filler.
    // The state ids stand between the tmat column and the closing N: in the row of AH, 2 is the
    // tmat and 6 7 8 are its three states.
    const std::string text = write(dir, "mdef.txt",
                                   "0.3\n4 n_base\n2 n_tri\n#\n# Columns definitions\n"
                                   "#base lft  rt p attrib tmat      ... state id's ...\n"
                                   "+NOISE+ - - - filler 0 0 1 2 N\n"
                                   "SIL - - - filler 1 3 4 5 N\n"
                                   "AH - - - n/a 2 6 7 8 N\n"
                                   "DH - - - n/a 3 9 10 11 N\n"
                                   "AH DH DH i n/a 2 12 13 14 N\n"
                                   "ZZ - - - n/a 3 9 10 11 N\n");  // after the triphones: not read
    EXPECT_EQ(readModelDefinition(text).phones, (std::vector<std::string>{"AH", "DH"}));
    EXPECT_EQ(readModelDefinition(text).emittingStates, 3);
    // Phones of different lengths: no one count of states.
    const std::string mixed = write(dir, "mixed.txt",
                                    "0.3\n2 n_base\n0 n_tri\n"
                                    "AH - - - n/a 0 0 1 2 N\n"
                                    "DH - - - n/a 1 3 4 5 6 7 N\n");
    // AH has the three states 0 to 2 and DH the five states 3 to 7, so 0 stands for no common
    // count.
    EXPECT_EQ(readModelDefinition(mixed).emittingStates, 0);
    EXPECT_TRUE(readModelDefinition(write(dir, "junk", "not a model definition\n")).phones.empty());
    EXPECT_TRUE(readModelDefinition(dir.filePath("none").toStdString()).phones.empty());
}

TEST(ModelPhones, SystemModelHasTheDictionaryPhoneSet) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    const ModelDefinition model = readModelDefinition(findModel("en-us")->acousticModel + "/mdef");
    EXPECT_EQ(model.phones.size(), 39u);  // the phones of the en-us dictionary, without SIL and the fillers
    EXPECT_EQ(model.phones.front(), "AA");
    EXPECT_EQ(model.phones.back(), "ZH");
    EXPECT_EQ(model.emittingStates, 3);
}

namespace {

// A transform of one class over streams of these lengths: identity matrices, no offset, variance
// scale 1; cut short: the last number left off.
std::string transformText(int classes, const std::vector<int>& lengths, bool cutShort = false) {
    // A stream of length n is n * n matrix numbers, n offsets and n scales: 169 + 13 + 13 = 195
    // for 13. The classes go into the header only; the body is that of one class whatever is
    // asked.
    std::ostringstream out;
    out << classes << '\n' << lengths.size() << '\n';
    for (int n : lengths) {
        out << n << '\n';
        std::string stream;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) stream += i == j ? "1.0 " : "0.0 ";
        for (int i = 0; i < n; ++i) stream += "0.0 ";
        for (int i = 0; i < n; ++i) stream += "1.0 ";
        out << stream << '\n';
    }
    std::string text = out.str();
    // Erases from the last scale to the end of the text, newline included, so a last stream of 13
    // has 194 numbers left.
    if (cutShort) text.erase(text.rfind(" 1.0"));
    return text;
}

}  // namespace

TEST(SpeakerTransform, OnlyATransformOfTheModelsStreamsIsGivenToTheDecoder) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    const std::string model = findModel("en-us")->acousticModel;
    // The messages expected below name these three streams of 13, so the test stops here with a
    // model that has others.
    ASSERT_EQ(featureStreamLengths(model), (std::vector<int>{13, 13, 13}));
    QTemporaryDir dir;
    EXPECT_TRUE(featureStreamLengths(dir.path().toStdString()).empty());
    const std::string fits = transformText(1, {13, 13, 13});
    const struct {
        const char* name;
        std::string text;
        const char* why;  // nullptr: it fits
    } cases[] = {
        {"fits", fits, nullptr},
        {"wrong-length", transformText(1, {12, 12, 12}), "stream 1 is not 13 long"},
        {"last-wrong", transformText(1, {13, 13, 12}), "stream 3 is not 13 long"},
        {"two-classes", transformText(2, {13, 13, 13}), "not one class"},
        {"one-stream", transformText(1, {39}), "not the model's 3 streams"},
        {"cut-short", transformText(1, {13, 13, 13}, true), "stream 3 is cut short or not numbers"},
        {"not-a-number", std::string(fits).replace(fits.find("0.0"), 3, "nan"), "stream 1 is cut short or not numbers"},
        {"more-after", fits + "1.0\n", "more after the last stream"},
        {"junk", "hello\n", "not one class"},
        {"empty", "", "not one class"},
    };
    // An empty message means that the transform fits. Streams are counted from 1 in the messages.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(speakerTransformMismatch(write(dir, c.name, c.text), model), c.why ? c.why : "");
    }
    EXPECT_EQ(speakerTransformMismatch(dir.filePath("none").toStdString(), model), "cannot open it");
    // One byte over 1 MiB, and all spaces: were it parsed, it would be "not one class" like the
    // empty file, so this message shows that the size is judged first.
    EXPECT_EQ(speakerTransformMismatch(write(dir, "big", std::string((1 << 20) + 1, ' ')), model), "too large");

    // The decoders take a transform that fits; one that does not is refused, not read past its end.
    ModelPaths paths = *findModel("en-us");
    paths.speakerTransform = write(dir, "identity", fits);
    EXPECT_TRUE(Engine::load(paths));
    // Well formed in itself, with three complete streams; only the comparison with the model's
    // lengths can refuse it.
    paths.speakerTransform = write(dir, "short-streams", transformText(1, {12, 12, 12}));
    EXPECT_FALSE(Engine::load(paths));
}
