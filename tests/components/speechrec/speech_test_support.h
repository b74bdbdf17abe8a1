// Spoken test audio made with espeak-ng at test time, and the skips where tools or model are missing.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <string>

#include "language_models.h"

namespace termix::speechrec::test {

inline bool haveModel() { return findModel("en-us").has_value(); }
inline bool haveSpeechTools() {
    return !QStandardPaths::findExecutable("espeak-ng").isEmpty() && !QStandardPaths::findExecutable("sox").isEmpty();
}

// A 16 kHz mono WAV of the text spoken by espeak-ng at speed words a minute (cached in the build
// folder); empty on failure.
inline std::string spoken(const QString& text, const QString& voice = "en-us", int speed = 160) {
    QDir().mkpath(TERMIX_SR_TEST_DIR);
    QString name = text.toLower();
    name.replace(QRegularExpression("[^a-z0-9]+"), "_");
    const QString out = QString(TERMIX_SR_TEST_DIR) + "/" + name + "-" + voice +
                        (speed == 160 ? QString() : "-" + QString::number(speed)) + ".wav";
    if (QFile::exists(out)) return out.toStdString();
    const QString raw = out + ".raw.wav";
    if (QProcess::execute("espeak-ng", {"-v", voice, "-s", QString::number(speed), "-w", raw, text}) != 0) return {};
    const int rc = QProcess::execute("sox", {"-q", raw, "-r", "16000", "-c", "1", "-b", "16", out, "pad", "0.4", "0.2"});
    QFile::remove(raw);
    return rc == 0 ? out.toStdString() : std::string();
}

// A 16 kHz mono WAV made by sox's synthesiser ("synth 1.5 whitenoise vol 0.3 ..."); empty on failure.
inline std::string synthesised(const QString& name, const QStringList& soxEffects) {
    QDir().mkpath(TERMIX_SR_TEST_DIR);
    const QString out = QString(TERMIX_SR_TEST_DIR) + "/" + name + ".wav";
    if (QFile::exists(out)) return out.toStdString();
    const int rc = QProcess::execute("sox", QStringList{"-q", "-n", "-r", "16000", "-c", "1", "-b", "16", out} + soxEffects);
    return rc == 0 ? out.toStdString() : std::string();
}

// Runs the event loop until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()>& done, int ms = 8000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

}  // namespace termix::speechrec::test

#define TERMIX_REQUIRE_SPEECH()                                                              \
    do {                                                                                     \
        if (!::termix::speechrec::test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model"; \
        if (!::termix::speechrec::test::haveSpeechTools()) GTEST_SKIP() << "espeak-ng or sox is missing"; \
    } while (0)
