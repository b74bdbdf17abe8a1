// The control end to end with the file-fed microphone and the null output: events, their order,
// the recorded file, the status flags, playback and the lifetime rules.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "audio/audio_device.h"
#include "kesto_recox_control.h"
#include "speech_test_support.h"

using namespace termix;
using namespace termix::speechrec;

namespace {

// The handlers bound in SetUp fill this in. A value of -1 means the event has not arrived, so the
// tests wait for a finish with ">= 0". Assigning log = {} starts a fresh count without binding
// again, because the handlers write through the fixture to the same member.
struct Log {
    std::vector<std::string> events;
    std::vector<std::pair<int, std::u16string>> results;
    int levels = 0, recordingFinished = -1, playbackFinished = -1;
    // Shared by both finish handlers: whichever of RecordingFinished and PlaybackFinished ran last
    // has set it.
    int statusAtFinish = -1;
    int recordingStatus = -1;  // nStatus of RecordingFinished
};

class KestoRecoXTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The choice is made through a free function and not through the control, so it is set
        // again for each test here and put back to Null in TearDown.
        audio::setDeviceChoice({audio::DeviceChoice::Kind::File, {}});
        control = std::make_unique<KestoRecoXControl>(nullptr);
        KestoRecoXEvents e;
        e.AudioLevel = [this](int32_t, int32_t v) {
            // Levels are only counted and never added to events, since their number varies with
            // timing and would spoil the exact comparisons of the event order.
            ++log.levels;
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 100);
        };
        e.SpeechStarted = [this](int32_t) { log.events.push_back("SpeechStarted"); };
        e.RecordingFinished = [this](int32_t status, int32_t reason) {
            log.events.push_back("RecordingFinished");
            log.recordingStatus = status;
            log.recordingFinished = reason;
            // The status is read inside the handler and not after the wait, to pin down that the
            // flags have changed by the time the event is raised. The control must therefore
            // accept calls from its own handlers.
            log.statusAtFinish = control->EngineStatus();
        };
        e.RecognitionResult = [this](int32_t status, const std::u16string& phrase) {
            log.events.push_back("RecognitionResult");
            log.results.emplace_back(status, phrase);
        };
        e.PlaybackFinished = [this](int32_t, int32_t reason) {
            log.events.push_back("PlaybackFinished");
            log.playbackFinished = reason;
            log.statusAtFinish = control->EngineStatus();
        };
        control->bindEvents(e);
        control->setUtteranceTimeout(0.6f);
        control->setAbsoluteTimeout(6);
        file = dir.filePath("take.wav").toStdU16String();
    }
    void TearDown() override { audio::setDeviceChoice({audio::DeviceChoice::Kind::Null, {}}); }

    // Connects, activates the phrase and records one take of the spoken text in mode 1.
    void recognise(const std::u16string& activated, const QString& said) {
        TERMIX_REQUIRE_SPEECH();
        ASSERT_TRUE(control->ConnectEngine(u"en-US", 1));
        control->ActivatePhrase(activated);
        ASSERT_TRUE(control->IsPhraseActive(activated));
        const std::string wav = test::spoken(said);
        ASSERT_FALSE(wav.empty());
        // The speech is handed over before StartRecord, so that the file-fed microphone has it
        // when the take begins.
        audio::sayNext(wav);
        ASSERT_TRUE(control->StartRecord(file, 1));
        EXPECT_EQ(control->EngineStatus() & kEngineRecording, kEngineRecording);
        // In mode 1 the result is the last event of a take, after RecordingFinished, so once it is
        // there the whole log can be checked.
        ASSERT_TRUE(test::waitFor([&] { return !log.results.empty(); }));
    }

    QTemporaryDir dir;
    std::u16string file;
    Log log;
    // Declared last so that it is destroyed first: its handlers refer to log, and the files it
    // works with lie in dir, so both must outlive it.
    std::unique_ptr<KestoRecoXControl> control;
};

}  // namespace

TEST_F(KestoRecoXTest, AnActivePhraseSpokenIsRecognisedExactlyAsActivated) {
    recognise(u"Good Morning!", "good morning");
    if (HasFatalFailure() || IsSkipped()) return;
    // The whole list is compared, so a repeated or additional event fails as well as a wrong
    // order.
    EXPECT_EQ(log.events, (std::vector<std::string>{"SpeechStarted", "RecordingFinished", "RecognitionResult"}));
    EXPECT_EQ(log.recordingFinished, 0);
    EXPECT_EQ(log.statusAtFinish & kEngineRecording, 0);  // clear when the handler runs
    // The spoken text had no capitals and no exclamation mark; the result carries the spelling
    // given to ActivatePhrase.
    EXPECT_EQ(log.results[0], (std::pair<int, std::u16string>{1, u"Good Morning!"}));
    EXPECT_GT(log.levels, 10);
    // The file holds the utterance: 16 kHz mono, private to the user, about as long as the speech.
    const auto pcm = audio::readSoundFile(QString::fromStdU16String(file).toStdString());
    // The lines below dereference pcm, so a file that cannot be read has to end the test here.
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->sampleRate, 16000);
    EXPECT_EQ(pcm->channels, 1);
    const auto spoken = audio::readSoundFileMono16k(test::spoken("good morning"));
    // Half a second of difference is allowed either way: for speech of 1.2 s the take may last
    // from 0.7 to 1.7 s.
    EXPECT_NEAR(pcm->seconds(), spoken->seconds(), 0.5);
    // The mask picks out the read bits of group and others; the result is 0 only if neither is
    // set.
    EXPECT_EQ(QFile::permissions(QString::fromStdU16String(file)) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(KestoRecoXTest, AnotherPhraseIsRejected) {
    recognise(u"where is the station", "I like to read books");
    if (HasFatalFailure() || IsSkipped()) return;
    // A rejection shows in the result alone. The recording ends with reason 0, just as for a
    // recognised phrase, and the rejected result carries an empty phrase.
    EXPECT_EQ(log.recordingFinished, 0);
    EXPECT_EQ(log.results[0], (std::pair<int, std::u16string>{kResultRejected, u""}));
}

TEST_F(KestoRecoXTest, SilenceKeepsNothingAndStillEndsWithAResultInRecognitionMode) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    ASSERT_TRUE(control->ConnectEngine(u"en", 1));
    control->ActivatePhrase(u"good morning");
    // No speech is queued with sayNext, so the take runs into this limit, shortened from the 6 of
    // SetUp. That is also why SpeechStarted is missing from the expected events.
    control->setAbsoluteTimeout(1);
    ASSERT_TRUE(control->StartRecord(file, 1));
    ASSERT_TRUE(test::waitFor([&] { return !log.results.empty(); }, 4000));
    EXPECT_EQ(log.events, (std::vector<std::string>{"RecordingFinished", "RecognitionResult"}));
    EXPECT_EQ(log.recordingFinished, 3);
    EXPECT_EQ(log.results[0].first, kResultNothingHeard);
    EXPECT_FALSE(QFile::exists(QString::fromStdU16String(file)));  // nothing kept, nothing written

    // Record only: the finish alone.
    log = {};
    ASSERT_TRUE(control->StartRecord(file, 0));
    // The reset above put recordingFinished back to -1; without it the 3 of the first take would
    // satisfy this wait at once.
    ASSERT_TRUE(test::waitFor([&] { return log.recordingFinished == 3; }, 4000));
    // The condition never holds, so this waits the full time and gives an unwanted
    // RecognitionResult the chance to arrive before the events are compared.
    test::waitFor([] { return false; }, 200);
    EXPECT_EQ(log.events, (std::vector<std::string>{"RecordingFinished"}));
}

TEST_F(KestoRecoXTest, ATakeThatCannotBeWrittenIsNotKeptAndSaysSo) {
    TERMIX_REQUIRE_SPEECH();
    ASSERT_TRUE(control->ConnectEngine(u"en-US", 1));
    const std::string wav = test::spoken("good morning");
    ASSERT_FALSE(wav.empty());
    audio::sayNext(wav);
    file = dir.filePath("no-such-folder/take.wav").toStdU16String();  // a temporary folder gone or full
    // The start succeeds although the folder does not exist; the failure is reported only by the
    // finish event.
    ASSERT_TRUE(control->StartRecord(file, 0));
    ASSERT_TRUE(test::waitFor([&] { return log.recordingFinished >= 0; }));
    // Silence ends with the same reason 3, so the status has to name the cause.
    EXPECT_EQ(log.recordingFinished, 3);
    EXPECT_EQ(log.recordingStatus, kTakeNotWritten);
}

TEST_F(KestoRecoXTest, StartRecordNeedsAnEngineAndAValidMode) {
    // This comes before the skip so that it is checked on machines without a model too.
    EXPECT_FALSE(control->StartRecord(file, 0));  // not connected
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    ASSERT_TRUE(control->ConnectEngine(u"en-us", 1));
    EXPECT_FALSE(control->StartRecord(file, 2));
    EXPECT_FALSE(control->StartRecord(u"", 0));
    // The refused starts have left no recording flag behind, and a connection by itself sets no
    // flag.
    EXPECT_EQ(control->EngineStatus(), 0);
}

// A language without a recognition model still records and plays the learner's voice; only
// recognition (phrase lists, mode 1) is refused.
TEST_F(KestoRecoXTest, WithoutAModelItRecordsAndPlaysBackButCannotRecognise) {
    if (!test::haveSpeechTools()) GTEST_SKIP() << "espeak-ng or sox is missing";
    // Connecting succeeds even though no model fits the tag; the calls that need one are refused
    // one by one below.
    ASSERT_TRUE(control->ConnectEngine(u"xx-XX", 1));
    QFile list(dir.filePath("phrases.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("good morning\n");
    list.close();
    EXPECT_FALSE(control->LoadPhraseList(list.fileName().toStdU16String()));
    control->ActivatePhrase(u"good morning");
    // ActivatePhrase is not asked for a result; whether it was refused is seen by querying the
    // phrase.
    EXPECT_FALSE(control->IsPhraseActive(u"good morning"));
    EXPECT_FALSE(control->StartRecord(file, 1));

    audio::sayNext(test::spoken("good morning"));
    ASSERT_TRUE(control->StartRecord(file, 0));
    // Mode 0 raises no RecognitionResult, so the finish is what to wait for.
    ASSERT_TRUE(test::waitFor([&] { return log.recordingFinished >= 0; }));
    EXPECT_EQ(log.recordingFinished, 0);
    EXPECT_TRUE(log.results.empty());
    ASSERT_TRUE(QFile::exists(QString::fromStdU16String(file)));
    control->PlayFile(file);
    ASSERT_TRUE(test::waitFor([&] { return log.playbackFinished >= 0; }));
    EXPECT_EQ(log.playbackFinished, 0);
}

TEST_F(KestoRecoXTest, StopRecordAndDisconnectRaiseNothingMore) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    ASSERT_TRUE(control->ConnectEngine(u"en-us", 1));
    ASSERT_TRUE(control->StartRecord(file, 1));
    // Lets the take get under way before it is stopped. The outcome of the wait is not checked, as
    // the stop must work either way.
    test::waitFor([&] { return log.levels > 2; }, 2000);
    int32_t ignored = 7;
    control->StopRecord(ignored);
    EXPECT_EQ(control->EngineStatus() & kEngineRecording, 0);
    ASSERT_TRUE(control->StartRecord(file, 0));
    // A missing file still raises a queued PlaybackFinished, so at the disconnect both a running
    // take and a pending event have to be dropped.
    control->PlayFile(u"/nonexistent/sound.wav");
    control->DisconnectEngine();
    // Cleared after the disconnect, so that only what arrives later counts against the test.
    log = {};
    test::waitFor([] { return false; }, 1200);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(log.levels, 0);
    EXPECT_EQ(control->EngineStatus(), 0);
}

TEST_F(KestoRecoXTest, PlayingAMissingFileStillFinishesQueued) {
    control->PlayFile(u"/nonexistent/sound.wav");  // works without an engine: play lists need it
    EXPECT_TRUE(log.events.empty());                // never inside PlayFile
    // The playing flag stays set until the queued finish is delivered, even though there is
    // nothing to play; inside the handler it is already clear.
    EXPECT_EQ(control->EngineStatus(), kEnginePlaying);
    ASSERT_TRUE(test::waitFor([&] { return log.playbackFinished >= 0; }, 2000));
    EXPECT_EQ(log.statusAtFinish, 0);
}

TEST_F(KestoRecoXTest, PlaybackRunsItsLengthAndStopPlayFinishesIt) {
    const QString wav = dir.filePath("beep.wav");
    audio::Pcm pcm;
    pcm.samples.assign(16000, 1000);  // one second
    ASSERT_TRUE(audio::writeWav(wav.toStdString(), pcm));
    // The control already exists at this point, so the test relies on the device choice being
    // looked up later than its construction.
    audio::setDeviceChoice({audio::DeviceChoice::Kind::Null, {}});  // the null output plays at real pace
    control->PlayFile(wav.toStdU16String());
    // Less than a third of the sound has played after this, so the status below must still say
    // playing and no finish may have come.
    test::waitFor([] { return false; }, 300);
    EXPECT_EQ(control->EngineStatus(), kEnginePlaying);
    EXPECT_EQ(log.playbackFinished, -1);
    control->StopPlay();
    ASSERT_TRUE(test::waitFor([&] { return log.playbackFinished >= 0; }, 2000));
    EXPECT_EQ(log.playbackFinished, audio::Player::kStopped);
    EXPECT_EQ(control->EngineStatus(), 0);
}

TEST_F(KestoRecoXTest, AThrowingHandlerIsLoggedAndLaterEventsStillArrive) {
    KestoRecoXEvents e;
    int finished = 0;
    // The handler captures a local by reference while the control lives on after the test body, so
    // the test waits for both finishes before it returns.
    e.PlaybackFinished = [&](int32_t, int32_t) {
        // Counted before the throw, so that a call that fails is counted too.
        ++finished;
        throw std::runtime_error("handler failure");
    };
    control->bindEvents(e);
    control->PlayFile(u"/nonexistent/a.wav");
    // The second file is the point of the test: its event has to arrive after the handler has
    // thrown for the first.
    control->PlayFile(u"/nonexistent/b.wav");
    ASSERT_TRUE(test::waitFor([&] { return finished == 2; }, 2000));
}

TEST_F(KestoRecoXTest, PhrasesAreMatchedExactlyAsActivated) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    control->ActivatePhrase(u"good morning");  // no engine yet: refused
    EXPECT_FALSE(control->IsPhraseActive(u"good morning"));
    ASSERT_TRUE(control->ConnectEngine(u"en-us", 1));
    control->ActivatePhrase(u"Good morning");
    EXPECT_TRUE(control->IsPhraseActive(u"Good morning"));
    // Only the case of one letter differs from the active phrase, and that is enough for it not to
    // match.
    EXPECT_FALSE(control->IsPhraseActive(u"good morning"));
    control->ActivatePhrase(u"the qwxzzy arrives");  // a word without pronunciation
    EXPECT_FALSE(control->IsPhraseActive(u"the qwxzzy arrives"));
    control->DeactivatePhrase(u"Good morning");
    EXPECT_FALSE(control->IsPhraseActive(u"Good morning"));
}

TEST_F(KestoRecoXTest, APhraseListSuppliesPronunciations) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    ASSERT_TRUE(control->ConnectEngine(u"en-us", 1));
    const QString path = dir.filePath("phrases.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Three kinds of line: a comment after "#", a phrase, and a word with its phones after "=".
    // The last gives the made-up word the pronunciation without which activation is refused.
    f.write("# test\nthe vorbix arrives\nvorbix = V AO R B IH K S\n");
    f.close();
    EXPECT_FALSE(control->LoadPhraseList(dir.filePath("missing.txt").toStdU16String()));
    ASSERT_TRUE(control->LoadPhraseList(path.toStdU16String()));
    // The capital and the full stop do not keep the words from being found in the list, yet the
    // phrase is active under exactly this spelling.
    control->ActivatePhrase(u"The vorbix arrives.");
    EXPECT_TRUE(control->IsPhraseActive(u"The vorbix arrives."));
    control->UnloadPhraseList();
    // Unloading the list also ends the activation of a phrase that was active from it.
    EXPECT_FALSE(control->IsPhraseActive(u"The vorbix arrives."));
}

// The phrase list's other phrases compete with the active one: a learner who says another phrase
// of the lesson is not told that the active one was heard in it ("my name is john" fits "good
// morning" well enough word by word, against the phone loop alone).
TEST_F(KestoRecoXTest, AnotherPhraseOfTheListIsRejectedAndTheActiveOneStillHeard) {
    TERMIX_REQUIRE_SPEECH();
    ASSERT_TRUE(control->ConnectEngine(u"en-US", 1));
    const QString path = dir.filePath("lesson.txt");
    QFile list(path);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("good morning\nmy name is john\nhello\n");
    list.close();
    ASSERT_TRUE(control->LoadPhraseList(path.toStdU16String()));
    // Only this phrase is activated; the two others are known from the list alone.
    control->ActivatePhrase(u"good morning");
    const struct {
        const char* said;
        const char* voice;
        int speed;
        std::pair<int, std::u16string> result;
    } cases[] = {{"my name is john", "en-gb", 130, {kResultRejected, u""}},
                 {"my name is john", "en-us", 150, {kResultRejected, u""}},
                 {"good morning", "en-gb", 130, {kResultRecognised, u"good morning"}},
                 {"good morning", "en-us", 150, {kResultRecognised, u"good morning"}}};
    for (const auto& c : cases) {
        // The list and the active phrase stay in place for all takes, but the log must be emptied:
        // an old result would end the wait at once and be compared with the wrong case.
        log = {};
        audio::sayNext(test::spoken(c.said, c.voice, c.speed));
        ASSERT_TRUE(control->StartRecord(file, 1));
        ASSERT_TRUE(test::waitFor([&] { return !log.results.empty(); })) << c.said << ", " << c.voice;
        EXPECT_EQ(log.results[0], c.result) << c.said << ", " << c.voice;
    }
}
