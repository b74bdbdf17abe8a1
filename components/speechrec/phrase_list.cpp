// Reading and checking phrase-list files.
#include "phrase_list.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <QtGlobal>
#include <mutex>

#include "engine.h"
#include "files/lesson_file.h"
#include "phrase_words.h"

namespace termix::speechrec {

PhraseListParse parsePhraseList(const QByteArray& bytes) {
    PhraseListParse result;
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray data = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    const QList<QByteArray> lines = data.split('\n');
    PhraseList list;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i) + 1;
        QString line = decode.decode(lines[i]);
        if (decode.hasError()) return {std::nullopt, {lineNo, "not valid UTF-8"}};
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            if (phraseWords(line).empty()) return {std::nullopt, {lineNo, "a phrase without words"}};
            list.phrases.push_back(line);
            list.phraseLines.push_back(lineNo);
            continue;
        }
        const QString word = line.left(eq).trimmed();
        const QStringList phones = line.mid(eq + 1).simplified().split(u' ', Qt::SkipEmptyParts);
        if (word.isEmpty() || word.contains(u' ') || foldWord(word).empty())
            return {std::nullopt, {lineNo, "a pronunciation needs one word before '='"}};
        if (phones.isEmpty()) return {std::nullopt, {lineNo, "a pronunciation needs phones after '='"}};
        list.pronunciations.push_back({foldWord(word), phones.join(u' ').toUpper().toStdString(), lineNo});
    }
    result.list = std::move(list);
    return result;
}

namespace {

void warn(const QString& path, const PhraseListError& error) {
    if (error.line > 0) qWarning("phrase list %s:%d: %s", qPrintable(path), error.line, qPrintable(error.message));
    else qWarning("phrase list %s: %s", qPrintable(path), qPrintable(error.message));
}

}  // namespace

std::optional<PhraseList> loadPhraseList(const QString& path, Engine& engine) {
    QString why;
    const auto bytes = files::readLessonFile(path, files::FileKind::Text, &why);
    if (!bytes) {
        warn(path, {0, "cannot be read: " + why});
        return std::nullopt;
    }
    PhraseListParse parsed = parsePhraseList(*bytes);
    if (!parsed.list) {
        warn(path, parsed.error);
        return std::nullopt;
    }
    const PhraseList& list = *parsed.list;
    std::lock_guard lock(engine.mutex());
    std::set<std::string> listed;
    for (const auto& p : list.pronunciations) {
        for (const QString& phone : QString::fromStdString(p.phones).split(u' '))
            if (!engine.isPhone(phone.toStdString())) {
                warn(path, {p.line, "unknown phone " + phone + " for \"" + QString::fromStdString(p.word) + "\""});
                return std::nullopt;
            }
        listed.insert(p.word);
    }
    for (size_t i = 0; i < list.phrases.size(); ++i)
        for (const auto& w : phraseWords(list.phrases[i]))
            if (!listed.count(w) && !engine.hasOwnPronunciation(w)) {
                warn(path, {list.phraseLines[i], "no pronunciation for \"" + QString::fromStdString(w) +
                                                     "\" (add a line: " + QString::fromStdString(w) + " = PHONES)"});
                return std::nullopt;
            }
    for (const auto& p : list.pronunciations)
        if (!engine.addPronunciation(p.word, p.phones)) {
            warn(path, {p.line, "the decoder refused the pronunciation"});
            return std::nullopt;
        }
    return parsed.list;
}

}  // namespace termix::speechrec
