// Spoken test audio made with espeak-ng at test time, and the skips where tools or model are missing.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_device.h"
#include "engine.h"
#include "grammar.h"
#include "kesto_recox_control.h"
#include "language_models.h"
#include "phrase_words.h"
#include "take.h"

namespace termix::speechrec::test {

inline bool haveModel() { return findModel("en-us").has_value(); }
inline bool haveSpeechTools() {
    return !QStandardPaths::findExecutable("espeak-ng").isEmpty() && !QStandardPaths::findExecutable("sox").isEmpty();
}

// Tests run as parallel processes that may make the same cached file: each writes its own
// temporary name and moves it into place, so no test reads a file another is still writing.
inline QString privateName(const QString& out) {
    return out + "." + QString::number(QCoreApplication::applicationPid()) + ".part.wav";
}
inline bool moveIntoPlace(const QString& from, const QString& out) {
    std::error_code error;
    std::filesystem::rename(from.toStdString(), out.toStdString(), error);
    if (error) QFile::remove(from);
    return !error;
}

// Runs sox in its repeatable mode: it dithers whatever it resamples or scales, and without -R from
// a seed of the clock, so every build folder got other files and a verdict near its limit passed
// in one fresh clone and failed in the next.
inline int sox(const QStringList& args) { return QProcess::execute("sox", QStringList{"-R"} + args); }

// A 16 kHz mono WAV of the text spoken by espeak-ng at speed words a minute (cached in the build
// folder); empty on failure.
inline std::string spoken(const QString& text, const QString& voice = "en-us", int speed = 160) {
    QDir().mkpath(TERMIX_SR_TEST_DIR);
    QString name = text.toLower();
    name.replace(QRegularExpression("[^a-z0-9]+"), "_");
    const QString out = QString(TERMIX_SR_TEST_DIR) + "/" + name + "-" + voice +
                        (speed == 160 ? QString() : "-" + QString::number(speed)) + ".wav";
    if (QFile::exists(out)) return out.toStdString();
    const QString part = privateName(out), raw = part + ".raw.wav";
    if (QProcess::execute("espeak-ng", {"-v", voice, "-s", QString::number(speed), "-w", raw, text}) != 0) return {};
    const int rc = sox({"-q", raw, "-r", "16000", "-c", "1", "-b", "16", part, "pad", "0.4", "0.2"});
    QFile::remove(raw);
    return rc == 0 && moveIntoPlace(part, out) ? out.toStdString() : std::string();
}

// A 16 kHz mono WAV made by sox's synthesiser ("synth 1.5 whitenoise vol 0.3 ..."); empty on failure.
inline std::string synthesised(const QString& name, const QStringList& soxEffects) {
    QDir().mkpath(TERMIX_SR_TEST_DIR);
    const QString out = QString(TERMIX_SR_TEST_DIR) + "/" + name + ".wav";
    if (QFile::exists(out)) return out.toStdString();
    const QString part = privateName(out);
    const int rc = sox(QStringList{"-q", "-n", "-r", "16000", "-c", "1", "-b", "16", part} + soxEffects);
    return rc == 0 && moveIntoPlace(part, out) ? out.toStdString() : std::string();
}

// The RMS level of a sound file in dB (full scale 0), as sox measures it; NaN on failure.
inline double rmsDb(const QString& wav, const QStringList& effects = {}) {
    QProcess sox;
    sox.start("sox", QStringList{wav, "-n"} + effects + QStringList{"stats"});
    sox.waitForFinished();
    const QRegularExpressionMatch m =
        QRegularExpression(R"(RMS lev dB\s+(-?[0-9.]+))").match(QString::fromUtf8(sox.readAllStandardError()));
    return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
}

// The spoken file with 1 s before and 0.3 s after it, all in pink or white noise at snr dB below
// the speech (sox's repeatable noise, so the file is the same every time); empty on failure.
inline std::string noisy(const std::string& wav, const QString& colour, int snr) {
    const QString in = QString::fromStdString(wav);
    const QString base = in.left(in.size() - 4) + "-" + colour + QString::number(snr);
    const QString out = base + ".wav";
    if (QFile::exists(out)) return out.toStdString();
    const QString part = privateName(out);
    const QString padded = part + ".pad.wav", noise = part + ".noise.wav", scaled = part + ".scaled.wav";
    // The speech's own level, without the silence around it.
    const double speech =
        rmsDb(in, {"silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse"});
    bool ok = sox({"-q", in, padded, "pad", "1", "0.3"}) == 0;
    QProcess len;
    len.start("soxi", {"-D", padded});
    len.waitForFinished();
    const QString seconds = QString::fromUtf8(len.readAllStandardOutput()).trimmed();
    ok = ok && sox({"-q", "-n", "-r", "16000", "-c", "1", "-b", "16", noise, "synth", seconds, colour + "noise", "vol",
                    "0.1"}) == 0;
    const double gain = speech - snr - rmsDb(noise);
    ok = ok && !std::isnan(gain) &&
         sox({"-q", noise, scaled, "gain", QString::number(gain, 'f', 2)}) == 0 &&
         sox({"-q", "-m", "-v", "1", padded, "-v", "1", scaled, part}) == 0;
    for (const QString& f : {padded, noise, scaled}) QFile::remove(f);
    return ok && moveIntoPlace(part, out) ? out.toStdString() : std::string();
}

// The default costs of the near-miss variants moved by delta log10: a near miss must still be one
// with them dearer, a right phrase still win with them cheaper.
inline Rejection variantsCosting(double delta) {
    Rejection r = rejectionFor(2);
    for (double* cost : {&r.substituteLog10, &r.skipLog10, &r.frequentWordLog10, &r.oppositeLog10, &r.cleanOppositeLog10,
                         &r.cleanSubstituteLog10, &r.cleanFrequentWordLog10, &r.cleanSkipLog10})
        *cost += delta;
    return r;
}

// A recording as a take hears it (cached in the build folder as name): 16 kHz mono, after the
// effects its silences trimmed, 0.5 s before and 0.3 s after; empty when it is not installed or
// sox fails.
inline std::string asTaken(const QString& in, const QString& name, const QStringList& effects = {}) {
    if (!QFile::exists(in)) return {};
    QDir().mkpath(TERMIX_SR_TEST_DIR);
    const QString out = QString(TERMIX_SR_TEST_DIR) + "/" + name + ".wav";
    if (QFile::exists(out)) return out.toStdString();
    const QString part = privateName(out);
    const int rc = sox(QStringList{"-q", in, "-r", "16000", "-c", "1", "-b", "16", part} + effects +
                       QStringList{"silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse",
                                   "pad", "0.5", "0.3"});
    return rc == 0 && moveIntoPlace(part, out) ? out.toStdString() : std::string();
}

// A recording of alsa-utils' speaker test (a woman saying "Front Left", "Rear Right", ...) as a
// take hears it; empty when alsa-utils is not installed.
inline std::string recorded(const QString& name) {
    return asTaken("/usr/share/sounds/alsa/" + name + ".wav", "recorded-" + name);
}

// One of KTuberling's spoken words ("en/ball.ogg", "fi/korva.wav": another human voice, a speaker
// for each language) as a take hears it; empty when ktuberling-data is not installed. The game's
// recordings peak at full scale: 3 dB down, so that resampling does not clip them.
inline std::string gameWord(const QString& file) {
    QString name = file;
    name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
    return asTaken("/usr/share/ktuberling/sounds/" + file, "game-" + name, {"gain", "-n", "-3"});
}

// One word of such a recording alone (which: 1 or 2; the recordings pause between their two words),
// as a take hears it; empty when it cannot be made.
inline std::string recordedWord(const QString& name, int which) {
    const std::string whole = recorded(name);
    if (whole.empty()) return {};
    const QString out = QString(TERMIX_SR_TEST_DIR) + "/recorded-" + name + "-word" + QString::number(which) + ".wav";
    if (QFile::exists(out)) return out.toStdString();
    QTemporaryDir pieces;  // sox writes piece001.wav, piece002.wav, ... there
    const QString piece = pieces.filePath("piece%1.wav").arg(which, 3, 10, QChar('0'));
    const QString part = privateName(out);
    const bool ok = sox({"-q", QString::fromStdString(whole), pieces.filePath("piece.wav"), "silence", "1", "0.02", "0.5%", "1",
                         "0.08", "0.5%", ":", "newfile", ":", "restart"}) == 0 &&
                    QFile::exists(piece) && sox({"-q", piece, part, "pad", "0.5", "0.3"}) == 0;
    return ok && moveIntoPlace(part, out) ? out.toStdString() : std::string();
}

// Runs the event loop until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()>& done, int ms = 8000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A table of cases spoken to the recogniser through the file-fed microphone; the silent null
// output is the device again afterwards.
template <class Case>
class FileFedTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { audio::setDeviceChoice({audio::DeviceChoice::Kind::File, {}}); }
    void TearDown() override { audio::setDeviceChoice({audio::DeviceChoice::Kind::Null, {}}); }
};

// Connects the control to the English model, activates the phrase and records one recognising take
// of the file; true once answered() holds (the control's handlers are bound by the caller).
inline bool recogniseTake(KestoRecoXControl& control, const std::u16string& active, const std::string& wav,
                          const std::function<bool()>& answered) {
    if (!control.ConnectEngine(u"en-us", 1)) return false;
    control.ActivatePhrase(active);
    QTemporaryDir dir;
    audio::sayNext(wav);
    return control.StartRecord(dir.filePath("take.wav").toStdU16String(), 1) && waitFor(answered);
}

// The take's utterance (from its pre-roll) and the recogniser's outcome for one file.
struct HeardTake {
    std::vector<int16_t> utterance;
    RecognitionOutcome outcome;
};

// What the recogniser made of a take, for a failure message: its hypothesis, the competitor
// decoder's, and the word verdicts.
inline std::string heardAs(const RecognitionOutcome& o) {
    return o.hypothesis + " / " + o.rivalHypothesis + " / " + wordVerdicts(o.words);
}

// One take of the file through the recogniser with this phrase active (and these other phrases of
// a list competing), as the control runs it (20 ms chunks, then silence until the take ends);
// nullopt when the file cannot be read or the take judged nothing.
inline std::optional<HeardTake> takeOfFile(const std::shared_ptr<Engine>& engine, const std::string& phrase,
                                           const std::string& wav, const Rejection& rejection,
                                           const TakeSettings& settings = {},
                                           const std::vector<std::vector<std::string>>& competitors = {}) {
    const auto pcm = audio::readSoundFileMono16k(wav);
    if (!pcm) return std::nullopt;
    const QString text = QString::fromStdString(phrase);
    std::vector<ActivePhrase> phrases{{text.toStdU16String(), phraseWords(text)}};
    {
        std::lock_guard lock(engine->mutex());
        engine->prepareWords(phrases[0].words);
        for (const auto& c : competitors) engine->prepareWords(c);
    }
    Take take(settings, [&] { return std::make_unique<UtteranceRecogniser>(engine, phrases, rejection, competitors); });
    const std::vector<int16_t> silence(320, 0);
    for (size_t pos = 0; !take.finished(); pos += 320) {
        if (pos < pcm->samples.size()) take.feed(pcm->samples.data() + pos, std::min<size_t>(320, pcm->samples.size() - pos));
        else take.feed(silence.data(), silence.size());
    }
    if (!take.outcome()) return std::nullopt;
    return HeardTake{take.utterance(), *take.outcome()};
}

}  // namespace termix::speechrec::test

#define TERMIX_REQUIRE_SPEECH()                                                              \
    do {                                                                                     \
        if (!::termix::speechrec::test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model"; \
        if (!::termix::speechrec::test::haveSpeechTools()) GTEST_SKIP() << "espeak-ng or sox is missing"; \
    } while (0)
