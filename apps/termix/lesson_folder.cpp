// A lesson folder on disk.
#include "lesson_folder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/qt_string.h"
#include "text_file.h"

namespace termix::host {

// Making the path absolute once keeps it valid if the current directory changes later. Cleaning
// drops a trailing separator, without which name() would be empty for "lessons/unit1/" and the
// paths built below would get a double slash.
LessonFolder::LessonFolder(const QString& path) : m_path(QDir::cleanPath(QFileInfo(path).absoluteFilePath())) {}

QString LessonFolder::name() const { return QFileInfo(m_path).fileName(); }

namespace {
void warnBadLines(const QString& file, const TextLines& text, QStringList* warnings) {
    if (!warnings) return;
    for (int n : text.badLines)
        warnings->append(QStringLiteral("%1 line %2: not UTF-8; undecodable bytes replaced").arg(file).arg(n));
}
}  // namespace

std::optional<TextLines> LessonFolder::readLines(const QString& name, QStringList* warnings, QString* why) const {
    QString reason;
    auto text = readTextLines(m_path, m_path + QLatin1Char('/') + name, files::FileKind::Text, &reason);
    // The exact text "not found" is how absence is told from refusal. If readTextLines worded it
    // differently, every lesson without an optional file would get a warning.
    if (!text && reason != QLatin1String("not found")) {
        if (warnings) warnings->append(QStringLiteral("%1: %2, not read").arg(name, reason));
        if (why) *why = reason;
    }
    return text;
}

std::optional<SettingLines> LessonFolder::settingLines(QStringList* warnings, QString* why) const {
    const auto text = readLines(QStringLiteral("settings.txt"), warnings, why);
    if (!text) return std::nullopt;
    SettingLines out;
    // A line with undecodable bytes is listed as a problem but still parsed below, so it can
    // appear in both lists. These problems come before the skipped lines, so the list is not in
    // line order.
    for (int n : text->badLines) out.problems.push_back({n, QStringLiteral("not UTF-8; undecodable bytes replaced")});
    for (int i = 0; i < text->lines.size(); ++i) {
        const QString& line = text->lines[i];
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#'))) continue;
        // The first '=' splits the line and the value keeps its blanks: "Title = A = B" gives the
        // key "Title" and the value " A = B".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? QString() : line.left(eq).trimmed();
        if (eq < 0) out.problems.push_back({i + 1, QStringLiteral("no '=', skipped: %1").arg(quotedLine(line))});
        else if (key.isEmpty()) out.problems.push_back({i + 1, QStringLiteral("empty key, skipped: %1").arg(quotedLine(line))});
        else out.settings.push_back({i + 1, key, line.mid(eq + 1)});
    }
    return out;
}

QString LessonFolder::keyWithValue(const QString& value) const {
    // Without this, an empty value would match any setting left blank.
    if (value.isEmpty()) return {};
    // Read only if settings() has not already filled it. A failed read leaves it empty, so the
    // next call tries again.
    if (!m_handedSettings) m_handedSettings = settingLines();
    if (!m_handedSettings) return {};
    QString found;
    // There is no early exit, so when several settings share the value, the key of the last one is
    // returned.
    for (const SettingLine& s : m_handedSettings->settings)
        if (s.value == value) found = s.key;
    return found;
}

ComPtr<StringCollection> LessonFolder::settings(QStringList* warnings) const {
    auto lines = settingLines(warnings);
    if (!lines) return nullptr;
    if (warnings)
        for (const LineProblem& p : lines->problems)
            warnings->append(QStringLiteral("settings.txt line %1: %2").arg(p.line).arg(p.reason));
    auto settings = StringCollection::create();
    for (const SettingLine& s : lines->settings) settings->add(qt::fromQString(s.key), qt::fromQString(s.value));
    // Moved only after the loop has finished with it. From here on keyWithValue answers from the
    // lines just handed out, even if the file on disk changes.
    m_handedSettings = std::move(lines);
    return settings;
}

ComPtr<StringCollection> LessonFolder::rules(QStringList* warnings) const {
    const auto text = readLines(QStringLiteral("rules.txt"), warnings);
    if (!text) return nullptr;
    // readLines warns only about a refused file, so undecodable lines have to be reported here.
    warnBadLines(QStringLiteral("rules.txt"), *text, warnings);
    auto rules = StringCollection::create();
    // Every line is passed on, blank ones and comments included, so positions in the collection
    // follow the lines of the file.
    for (const QString& line : text->lines) rules->add(qt::fromQString(line));
    return rules;
}

QString LessonFolder::folder(const QString& name) const { return m_path + QLatin1Char('/') + name + QLatin1Char('/'); }

QString LessonFolder::hostPage(const QString& id) const {
    // The id becomes part of a path, so it is checked before joining; an id such as "../x" gives
    // an empty result.
    if (!isSafeFileComponent(id)) return {};
    const QString page = m_path + QStringLiteral("/host/") + id + QStringLiteral(".html");
    // A page that is there but refused (outside the lesson, not a file, too large) is refused when read,
    // with the reason.
    const QFileInfo info(page);
    // exists() follows links and is false for one whose target is gone; isSymLink() keeps such a
    // page from passing as missing.
    return info.exists() || info.isSymLink() ? page : QString();
}

QString LessonFolder::pageForCommand(const QString& command) const {
    const QString wanted = command.trimmed();
    if (!isSafeFileComponent(wanted)) return {};
    QDir host(m_path + QStringLiteral("/host"));
    // Name order makes the numbered choice predictable: glossary01 is met before glossary02.
    host.setSorting(QDir::Name);
    QString numbered;
    for (const QFileInfo& page : host.entryInfoList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString id = page.completeBaseName();
        // An exact name wins even when a numbered page was met earlier, which is why the numbered
        // one is only remembered until the loop ends.
        if (id.compare(wanted, Qt::CaseInsensitive) == 0) return id;
        // The id must be longer than the command, or the digit test would run over nothing and
        // succeed. For "Glossary", glossary01 leaves "01" and matches, while glossary-a does not.
        if (numbered.isEmpty() && id.size() > wanted.size() && id.startsWith(wanted, Qt::CaseInsensitive) &&
            std::all_of(id.begin() + wanted.size(), id.end(), [](QChar c) { return c.isDigit(); }))
            numbered = id;
    }
    return numbered;
}

QString LessonFolder::dictionaryFile() const { return m_path + QStringLiteral("/dictionary.tsv"); }

bool isSafeFileComponent(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    // Dots matter only as the whole name, so "a..b" passes; a separator of either style is refused
    // on every platform.
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    }
    return true;
}

}  // namespace termix::host
