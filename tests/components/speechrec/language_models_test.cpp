// Language tags find model folders: the system's en-us, and TERMIX_SR_MODELS.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "language_models.h"
#include "speech_test_support.h"

using namespace termix::speechrec;

TEST(LanguageModels, EnglishTagsFindTheSystemModelWithoutRegardToCase) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    // The results are compared as a whole, so a tag that found the model but differed in one of
    // its paths would fail too.
    const auto expected = findModel("en-us");
    for (const char* tag : {"en-US", "EN", "en", "en_us"}) EXPECT_EQ(findModel(tag), expected) << tag;
    EXPECT_FALSE(findModel("fr-FR"));
    EXPECT_FALSE(findModel(""));
}

TEST(LanguageModels, ModelFoldersFromTheEnvironment) {
    QTemporaryDir root;
    // The folder is "De" while the tags asked below are "de-DE" and "de", so an exact comparison
    // of names would find nothing.
    const QString lang = root.filePath("De");
    QDir().mkpath(lang + "/acoustic");
    // The files stay empty, since only their places and names count here. With two dictionaries in
    // the folder, the one named after the language must win over other.dict.
    for (const char* name : {"/acoustic/mdef", "/acoustic/means", "/de.dict", "/other.dict"}) {
        QFile f(lang + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    qputenv("TERMIX_SR_MODELS", root.path().toUtf8());
    const auto model = findModel("de-DE");  // the primary subtag, any case of the folder name
    // Unset before the assertion, which returns from the test on failure and would leave the
    // variable to later tests.
    qunsetenv("TERMIX_SR_MODELS");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->acousticModel, (lang + "/acoustic").toStdString());
    EXPECT_EQ(model->dictionary, (lang + "/de.dict").toStdString());
    EXPECT_EQ(model->names, "");  // none given
    EXPECT_EQ(model->wordList, "");
    EXPECT_EQ(model->wordNet, "");
    // Added to the same folder after the first lookup, so the second one must look at the disk
    // again.
    for (const char* name : {"/names", "/words"}) {
        QFile f(lang + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(lang + "/wordnet");  // a folder beside the acoustic model's, which it is not
    qputenv("TERMIX_SR_MODELS", root.path().toUtf8());
    const auto listed = findModel("de");
    qunsetenv("TERMIX_SR_MODELS");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->names, (lang + "/names").toStdString());
    EXPECT_EQ(listed->wordList, (lang + "/words").toStdString());
    EXPECT_EQ(listed->acousticModel, (lang + "/acoustic").toStdString());
    EXPECT_EQ(listed->wordNet, (lang + "/wordnet").toStdString());
}
