// termix new: a lesson folder from a table of phrases.
#include "new_lesson.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>
#include <sndfile.h>
#include <vector>

#include "lesson_folder.h"
#include "lint/lint.h"
#include "speechrec/language_models.h"
#include "word_table.h"

namespace termix::host {

namespace {

// Placeholders are mono at this rate, and half of it as the frame count gives 8000 frames, which
// is half a second of silence.
constexpr int kPlaceholderRate = 16000;
constexpr int kPlaceholderFrames = kPlaceholderRate / 2;
// Limits the wait for each phrase, not for the whole table, so one stuck synthesiser process
// cannot hold up the run for good.
constexpr int kSpeakTimeoutMs = 30000;
// Which audio files this command made, so a re-run may replace its own placeholders and nothing else.
const QString kManifest = QStringLiteral(".termix-new");

void say(const QString& text) { std::printf("%s\n", qPrintable(text)); }

// QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
// leaves the previous file whole. A write error also makes commit return false, which is why write
// needs no check of its own.
bool writeText(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    return file.commit();
}

// A missing file reads as an empty string. makeLesson relies on this on a first run, when there is
// no manifest and no phrase list yet.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Copies the sample's files of a subfolder that the lesson does not have yet.
void copyMissing(const QString& sample, const QString& lesson, const QString& sub) {
    // QFile::copy does not create folders, so the target subfolder has to exist before the loop
    // starts.
    QDir().mkpath(lesson + QLatin1Char('/') + sub);
    // Without the Subdirectories flag the iterator stays at the top level of the subfolder, so
    // nested folders are not copied.
    QDirIterator it(sample + QLatin1Char('/') + sub, QDir::Files);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = lesson + QLatin1Char('/') + sub + QLatin1Char('/') + QFileInfo(from).fileName();
        if (!QFileInfo::exists(to)) QFile::copy(from, to);
    }
}

// The sample's settings with the lesson's own title, language and phrase list.
QString settingsFor(const QString& sampleSettings, const QString& title, const QString& language, bool recognition) {
    QStringList out;
    for (const QString& line : sampleSettings.split(QLatin1Char('\n'))) {
        // The key is the text before the first equals sign, so "SRLang = en-us" gives "srlang". A
        // line without an equals sign becomes its own key and normally falls through to be kept as
        // written.
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        if (line.startsWith(QLatin1String("# Everyday English")))
            out << QStringLiteral("# %1: a lesson made by termix new from a table of phrases.").arg(title);
        else if (key == QLatin1String("label(0).caption")) out << QStringLiteral("label(0).caption=\"%1\"").arg(title);
        else if (key == QLatin1String("lbltransheading.caption")) out << QStringLiteral("lbltransheading.caption=Translation");
        else if (key == QLatin1String("srlang")) out << QStringLiteral("srlang=") + language;
        else if (key == QLatin1String("srmode")) out << QStringLiteral("srmode=") + (recognition ? "true" : "false");
        else if (key == QLatin1String("srvocabfile")) out << QStringLiteral("srvocabfile=phrases.txt");
        else out << line;
    }
    // Splitting and joining on the same character keeps blank lines and a final newline, because
    // the empty last piece is joined back too.
    return out.join(QLatin1Char('\n'));
}

// Replaces the value of one key in settings the author may have edited; other lines stay as written.
QString withSetting(const QString& settings, const QString& key, const QString& value) {
    QStringList lines = settings.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.section(QLatin1Char('='), 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            // Only the first line with this key is replaced, and the return that follows leaves
            // later duplicates alone.
            line = key + QLatin1Char('=') + value;
            return lines.join(QLatin1Char('\n'));
        }
    // A new key goes before the empty piece that a final newline leaves. "a=1\n" splits into two
    // pieces, so the insert is at index 1 and the text still ends in a newline; "a=1" has one
    // piece, and index 1 simply appends.
    lines.insert(lines.size() - (lines.last().isEmpty() ? 1 : 0), key + QLatin1Char('=') + value);
    return lines.join(QLatin1Char('\n'));
}

bool writeSilence(const QString& path) {
    SF_INFO info{};
    info.samplerate = kPlaceholderRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file) return false;
    const std::vector<short> silence(kPlaceholderFrames, 0);
    // With one channel a frame is a single short, so the 8000 values in the vector are exactly
    // 8000 frames. A smaller count returned means the write fell short.
    const bool ok = sf_writef_short(file, silence.data(), kPlaceholderFrames) == kPlaceholderFrames;
    sf_close(file);
    return ok;
}

// The phrase spoken into path; the text goes on standard input, never on a command line.
bool speak(const QString& espeak, const QString& voice, const QString& text, const QString& path) {
    QProcess p;
    // Arguments go to the program as a list with no shell between, so spaces in the path or voice
    // need no quoting.
    p.start(espeak, {QStringLiteral("-v"), voice, QStringLiteral("-w"), path});
    if (!p.waitForStarted()) return false;
    p.write(text.toUtf8());
    // Closing the channel marks the end of the text; without it the program could keep waiting for
    // more input until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(kSpeakTimeoutMs)) {
        p.kill();
        // Waits for the killed process to end, so it no longer writes to the path when the caller
        // puts a placeholder there.
        p.waitForFinished();
        return false;
    }
    // A plain PCM WAV header takes 44 bytes, so a file no larger than that holds no sound even if
    // the program reported success.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && QFileInfo(path).size() > 44;
}

QString languageOf(const QString& settings) {
    for (const QString& line : settings.split(QLatin1Char('\n')))
        if (line.section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String("srlang"), Qt::CaseInsensitive) == 0)
            return line.section(QLatin1Char('='), 1).trimmed();
    return {};
}

}  // namespace

int makeLesson(const QString& lessonPath, const QString& tablePath, const QString& languageOption, const QString& sample) {
    QFile tableFile(tablePath);
    if (!tableFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "termix: cannot read %s\n", qPrintable(tablePath));
        return 2;
    }
    const WordTable table = parseWordTable(tableFile.readAll());
    // Every problem is printed before the run stops, so the author can correct the table in one
    // go.
    for (const LineProblem& e : table.errors)
        std::fprintf(stderr, "%s:%d: error: %s\n", qPrintable(tablePath), e.line, qPrintable(e.reason));
    if (!table.errors.empty()) {
        std::fprintf(stderr, "termix: the lesson was not written; correct the table first\n");
        return 1;
    }
    if (table.rows.empty()) {
        std::fprintf(stderr, "termix: %s holds no phrases\n", qPrintable(tablePath));
        return 1;
    }
    // cleanPath drops a trailing slash. Otherwise "food/" would give an empty file name, and the
    // title of new settings is taken from that name.
    const QString lesson = QDir::cleanPath(QFileInfo(lessonPath).absoluteFilePath());
    const QString rulesPath = lesson + QStringLiteral("/rules.txt");
    // This test comes before any folder or file is made, so a refused run leaves the lesson
    // untouched.
    if (QFileInfo::exists(rulesPath) && !readText(rulesPath).startsWith(generatedRulesMark())) {
        std::fprintf(stderr, "termix: %s was not made by termix new and would be replaced; move it away or choose another folder\n",
                     qPrintable(rulesPath));
        return 1;
    }
    if (!QDir().mkpath(lesson)) {
        std::fprintf(stderr, "termix: cannot make the folder %s\n", qPrintable(lesson));
        return 2;
    }
    for (const char* sub : {"tool", "interface", "host"}) copyMissing(sample, lesson, QLatin1String(sub));
    QDir().mkpath(lesson + QStringLiteral("/audio"));
    QDir().mkpath(lesson + QStringLiteral("/speech"));
    // Only these two sounds are taken from the sample's audio folder; the phrase audio is made
    // further down from the table.
    for (const char* sound : {"right.wav", "wrong.wav"}) {
        const QString to = lesson + QStringLiteral("/audio/") + QLatin1String(sound);
        if (!QFileInfo::exists(to)) QFile::copy(sample + QStringLiteral("/audio/") + QLatin1String(sound), to);
    }

    const QString settingsPath = lesson + QStringLiteral("/settings.txt");
    // Has to be determined before the settings are written below, since from then on the file
    // exists.
    const bool hadSettings = QFileInfo::exists(settingsPath);
    QString settings = hadSettings ? readText(settingsPath) : QString();
    // The option wins over the lesson's own srlang, and the default applies when both are empty.
    QString language = languageOption.isEmpty() ? languageOf(settings) : languageOption;
    if (language.isEmpty()) language = QStringLiteral("en-us");
    const bool recognition = speechrec::findModel(language.toStdString()).has_value();
    if (!hadSettings)
        settings = settingsFor(readText(sample + QStringLiteral("/settings.txt")), QFileInfo(lesson).fileName(), language, recognition);
    else if (!languageOption.isEmpty())
        settings = withSetting(settings, QStringLiteral("srlang"), language);
    if (!writeText(settingsPath, settings) ||
        !writeText(rulesPath, rulesFor(table.rows)) ||
        !writeText(lesson + QStringLiteral("/speech/phrases.txt"),
                   phraseListFor(table.rows, readText(lesson + QStringLiteral("/speech/phrases.txt"))))) {
        std::fprintf(stderr, "termix: cannot write the lesson files in %s\n", qPrintable(lesson));
        return 1;
    }
    if (!recognition)
        say(QStringLiteral("No speech model for '%1' is installed: speech recognition is off (srmode=false); recording and playback work.").arg(language));

    // Audio: a file that exists is the author's or was spoken before and stays; placeholders are redone.
    const QString manifestPath = lesson + QLatin1Char('/') + kManifest;
    // The manifest holds one file name per line; skipping empty parts drops the piece after its
    // final newline.
    QStringList placeholders = readText(manifestPath).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    int spoken = 0, silent = 0;
    for (const WordRow& row : table.rows) {
        const QString name = row.audio.isEmpty() ? audioNameFor(row.phrase) : row.audio;
        const QString path = lesson + QStringLiteral("/audio/") + name;
        // An existing file is redone only if the manifest lists it and espeak-ng was found. When
        // two rows share a name, the first one spoken takes it off the list, so the second row is
        // skipped and not counted.
        if (QFileInfo::exists(path) && !(placeholders.contains(name) && !espeak.isEmpty())) continue;
        if (!espeak.isEmpty() && speak(espeak, language, row.phrase, path)) {
            placeholders.removeAll(name);
            ++spoken;
            continue;
        }
        if (!writeSilence(path)) {
            std::fprintf(stderr, "termix: cannot write %s\n", qPrintable(path));
            return 1;
        }
        if (!placeholders.contains(name)) placeholders << name;
        ++silent;
    }
    // Placeholders of phrases no longer in the table are ours and silent: they go.
    QStringList used;
    // The name must be worked out just as in the loop above, or placeholders still in use would be
    // deleted below.
    for (const WordRow& row : table.rows) used << (row.audio.isEmpty() ? audioNameFor(row.phrase) : row.audio);
    // Iterates over a copy because the body removes names from the list itself.
    for (const QString& name : QStringList(placeholders))
        if (!used.contains(name)) {
            QFile::remove(lesson + QStringLiteral("/audio/") + name);
            placeholders.removeAll(name);
        }
    // With no placeholders left there is nothing to remember, so the manifest goes too.
    if (placeholders.isEmpty()) QFile::remove(manifestPath);
    else writeText(manifestPath, placeholders.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    if (spoken) say(QStringLiteral("Spoke %1 phrase(s) with espeak-ng (voice %2) into audio/.").arg(spoken).arg(language));
    if (silent)
        say(espeak.isEmpty()
                ? QStringLiteral("espeak-ng is not installed: %1 phrase(s) got a silent placeholder in audio/. Record them, or install espeak-ng and run termix new again.").arg(silent)
                : QStringLiteral("espeak-ng could not speak %1 phrase(s) with the voice '%2': they got a silent placeholder in audio/.").arg(silent).arg(language));
    say(QStringLiteral("Wrote %1 item(s) to %2.").arg(table.rows.size()).arg(lesson));

    // The check runs last, on the folder as it now stands, so it also covers files kept from
    // before. Only errors make the exit code 1; other findings are just printed.
    const Findings findings = lintLesson(lesson);
    for (const Finding& f : findings.sorted()) say(findingText(f));
    say(findingSummary(findings));
    return findings.errors() > 0 ? 1 : 0;
}

}  // namespace termix::host
