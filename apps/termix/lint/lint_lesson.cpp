// A lesson folder as the checker reads it.
#include "lint/lint_lesson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sndfile.h>

#include "files/file_limits.h"
#include "files/lesson_file.h"
#include "lint/near_miss.h"
#include "text_file.h"

namespace termix::host {

namespace {
// A sound past this limit or the next one stays usable; soundProblem only fills its note, which
// checkFileOnce reports as a warning.
constexpr double kLongSoundSeconds = 60.0;
constexpr int kLowestSpeechRate = 8000;

QString plainName(const QString& name) { return name.trimmed().isEmpty() ? QStringLiteral("''") : name; }

// A sound file the player reads (libsndfile): rate, channels, length; the reason it is unusable.
std::optional<QString> soundProblem(const QString& path, QString* note) {
    // libsndfile wants the format field zero when it opens a file for reading, hence the empty
    // braces. A failed open leaves no handle to ask, so sf_strerror(nullptr) gives the reason.
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) return QStringLiteral("is not a sound file the player can read (%1)").arg(QString::fromUtf8(sf_strerror(nullptr)));
    // sf_open has already filled info from the file, so the handle can go before the checks and no
    // return below has to close it.
    sf_close(file);
    if (info.channels <= 0 || info.samplerate <= 0) return QStringLiteral("has no channels or no sample rate");
    const double seconds = double(info.frames) / info.samplerate;
    // What the player refuses before it reaches a device.
    if (info.samplerate < files::kMinSoundRate || info.samplerate > files::kMaxSoundRate)
        return QStringLiteral("is recorded at %1 Hz; the player takes %2 to %3 Hz")
            .arg(info.samplerate).arg(files::kMinSoundRate).arg(files::kMaxSoundRate);
    if (info.channels > files::kMaxSoundChannels)
        return QStringLiteral("has %1 channels; the player takes at most %2").arg(info.channels).arg(files::kMaxSoundChannels);
    if (seconds > files::kMaxSoundSeconds)
        return QStringLiteral("is %1 s long; the player takes at most %2 s").arg(seconds, 0, 'f', 0).arg(files::kMaxSoundSeconds);
    // The sound is usable from here on and gets one note at most. 2880000 frames at 44100 Hz make
    // 65.3 s; that is past 60, so the note says 65 s.
    if (info.frames == 0) *note = QStringLiteral("holds no sound (0 samples)");
    else if (info.samplerate < kLowestSpeechRate)
        *note = QStringLiteral("is recorded at %1 Hz, too low for speech (16000 Hz is best)").arg(info.samplerate);
    else if (seconds > kLongSoundSeconds)
        *note = QStringLiteral("is %1 s long (%2 Hz); the learner waits for all of it").arg(seconds, 0, 'f', 0).arg(info.samplerate);
    return std::nullopt;
}

// Pictures and cursors as the platform reads them (Qt's readers; a cursor through the ICO reader),
// within the same byte and pixel limits.
bool readsAsPicture(const QByteArray& bytes, bool cursor) {
    if (!files::decodePicture(bytes).isNull()) return true;
    if (!cursor) return false;
    // Only a cursor gets here: its formats are named outright once reading without a named format
    // has failed.
    for (const char* format : {"cur", "ico"})
        if (!files::decodePicture(bytes, format).isNull()) return true;
    return false;
}

// Chooses the kind whose refusals the opener applies. Panel scripts and phrase lists leave the
// switch and count as text, the kind readFile also uses.
files::FileKind openedAs(FileUse use) {
    switch (use) {
    case FileUse::Picture:
    case FileUse::Cursor: return files::FileKind::Picture;
    case FileUse::Sound: return files::FileKind::Sound;
    case FileUse::PageStyleSheet: return files::FileKind::HostPage;
    case FileUse::PanelScript:
    case FileUse::PhraseList: break;
    }
    return files::FileKind::Text;
}
}  // namespace

QString unreadableFile(const QString& name, const QString& why) {
    return why.isEmpty() ? QStringLiteral("%1 is missing or unreadable").arg(name)
                         : QStringLiteral("%1 cannot be read: %2").arg(name, why);
}

// Members are built in the order the header declares them. Both refusal texts must stand before
// m_settings there, because settingLines gets the address of one while m_settings is being built.
// m_root is empty if the folder does not exist.
LintLesson::LintLesson(const QString& path)
    : m_folder(path), m_settings(m_folder.settingLines(nullptr, &m_settingsRefused)),
      m_root(QFileInfo(m_folder.path()).canonicalFilePath()) {
    if (const auto text = m_folder.readLines(QStringLiteral("rules.txt"), nullptr, &m_rulesRefused)) {
        // Set even for a rules.txt without lines. It stays false only when readLines gave no text,
        // and m_rulesRefused may then hold the reason.
        m_hasRules = true;
        m_ruleLines = text->lines;
        for (int n : text->badLines) m_ruleProblems.push_back({n, QStringLiteral("not UTF-8; undecodable bytes replaced")});
    }
}

QString LintLesson::value(const QString& key) const {
    QString found;
    // No early exit, so a later match overwrites an earlier one: after "a=1" and "A=2" the value
    // of "a" is "2".
    for (const SettingLine& s : settingLines())
        if (s.key.compare(key, Qt::CaseInsensitive) == 0) found = s.value;
    return found;
}

Where LintLesson::whereIs(const QString& key) const {
    Where where{QStringLiteral("settings.txt"), 0};
    for (const SettingLine& s : settingLines())
        if (s.key.compare(key, Qt::CaseInsensitive) == 0) where.line = s.line;
    return where;
}

// The first call for a set of arguments does the work, later ones reuse its result from m_checked.
// The key includes what because the stored messages contain it, and the null characters keep "a"
// with "bc" apart from "ab" with "c".
std::optional<QString> LintLesson::checkFile(Findings& findings, const Where& where, const QString& what,
                                             const QString& subfolder, const QString& name, FileUse kind) const {
    // The verdict depends on the file alone, the place is only where it is reported: a large
    // lesson names the same few sounds and pictures thousands of times, and each is checked once.
    const QString key = what + QChar(0) + subfolder + QChar(0) + name + QChar(0) + QString::number(int(kind));
    auto hit = m_checked.find(key);
    if (hit == m_checked.end()) {
        // A separate list, so that the stored result holds this file's findings and none the
        // caller collected before.
        Findings found;
        const auto path = checkFileOnce(found, where, what, subfolder, name, kind);
        hit = m_checked.emplace(key, CheckedFile{found.all(), path}).first;
    }
    // The first call's findings also reach the caller here. Three lines naming one missing sound
    // report it at three places after a single look at the disk.
    for (const Finding& f : hit->second.findings) findings.add(where, f.severity, f.message);
    return hit->second.path;
}

// The steps go from the text of the name, through its place and type on disk, to its content, and
// stop at the first refusal. Each refusal adds an error and returns nullopt; a sound's note adds a
// warning and the path is still returned.
std::optional<QString> LintLesson::checkFileOnce(Findings& findings, const Where& where, const QString& what,
                                                 const QString& subfolder, const QString& name, FileUse kind) const {
    const QString folder = m_folder.path() + QLatin1Char('/') + subfolder;
    const QString shown = subfolder + QLatin1Char('/') + name;
    const QFileInfo info(folder + QLatin1Char('/') + name);
    const QString& lessonRoot = m_root;
    if (name.contains(QLatin1String("..")) || QDir::isAbsolutePath(name)) {
        findings.error(where, QStringLiteral("%1: '%2' points outside the lesson folder %3/").arg(what, name, subfolder));
        return std::nullopt;
    }
    if (!info.exists()) {
        const QStringList present = QDir(folder).entryList(QDir::Files);
        QString hint;
        for (const QString& p : present)
            if (p.compare(name, Qt::CaseInsensitive) == 0)
                hint = QStringLiteral(" (there is '%1': letter case counts in file names)").arg(p);
        // nearMiss ignores letter case and returns nothing for a match, so the loop above has to
        // find a name that differs in case alone. The remark about blanks comes last, when no
        // similar name was found.
        if (hint.isEmpty()) hint = didYouMean(name, present);
        if (hint.isEmpty() && name != name.trimmed()) hint = QStringLiteral(" (the value has blanks around the name)");
        findings.error(where, QStringLiteral("%1: %2 does not exist%3").arg(what, plainName(shown), hint));
        return std::nullopt;
    }
    // Links are resolved only now, as a missing file has no canonical path. The slash after the
    // root keeps /lessons/ab from passing as part of /lessons/a.
    const QString canonical = info.canonicalFilePath();
    if (!lessonRoot.isEmpty() && !canonical.startsWith(lessonRoot + QLatin1Char('/'))) {
        findings.error(where, QStringLiteral("%1: %2 leads outside the lesson folder").arg(what, shown));
        return std::nullopt;
    }
    // An empty name can get this far: the path is then the subfolder itself, which may well exist
    // inside the lesson.
    if (!info.isFile()) {
        findings.error(where, QStringLiteral("%1: %2 is not a regular file").arg(what, shown));
        return std::nullopt;
    }
    if (!info.isReadable()) {
        findings.error(where, QStringLiteral("%1: %2 cannot be read").arg(what, shown));
        return std::nullopt;
    }
    const QString path = info.absoluteFilePath();
    // The tool opens it through the lesson-file opener: the same refusals (size limits) here.
    files::LessonFile opened = files::LessonFile::openIn(lessonRoot, path, openedAs(kind));
    if (!opened.isOpen()) {
        findings.error(where, QStringLiteral("%1: %2 is refused: %3").arg(what, shown, opened.error()));
        return std::nullopt;
    }
    switch (kind) {
    case FileUse::Picture:
    case FileUse::Cursor: {
        const auto bytes = opened.readAll();
        if (!bytes || !readsAsPicture(*bytes, kind == FileUse::Cursor)) {
            findings.error(where, QStringLiteral("%1: %2 is not a %3 the tool can read (BMP, PNG, JPEG%4)")
                                      .arg(what, shown, kind == FileUse::Cursor ? "cursor" : "picture",
                                           kind == FileUse::Cursor ? ", .cur" : ""));
            return std::nullopt;
        }
        break;
    }
    case FileUse::Sound: {
        QString note;
        if (const auto problem = soundProblem(path, &note)) {
            findings.error(where, QStringLiteral("%1: %2 %3").arg(what, shown, *problem));
            return std::nullopt;
        }
        if (!note.isEmpty()) findings.warning(where, QStringLiteral("%1: %2 %3").arg(what, shown, note));
        break;
    }
    case FileUse::PanelScript:
    case FileUse::PhraseList: {  // their own checks read them line by line: here, only that they are UTF-8
        const auto bytes = opened.readAll();
        if (bytes && files::looksLikeUtf16(*bytes)) {
            findings.error(where, QStringLiteral("%1: %2 is UTF-16 text, not UTF-8 (save it as UTF-8)").arg(what, shown));
            return std::nullopt;
        }
        break;
    }
    case FileUse::PageStyleSheet: break;
    }
    return path;
}

std::optional<QByteArray> LintLesson::readFile(const QString& path) const {
    return files::readFileIn(QFileInfo(m_folder.path()).canonicalFilePath(), path, files::FileKind::Text);
}

}  // namespace termix::host
