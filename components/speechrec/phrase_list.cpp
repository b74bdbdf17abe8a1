// Reading and checking phrase-list files.
#include "phrase_list.h"

#include <QtGlobal>
#include <mutex>

#include "engine.h"
#include "files/lesson_file.h"
#include "phrase_words.h"

namespace termix::speechrec {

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
    return checkPhraseList(path, *bytes, engine);
}

std::optional<PhraseList> checkPhraseList(const QString& path, const QByteArray& bytes, Engine& engine) {
    PhraseListParse parsed = parsePhraseList(bytes);
    if (!parsed.list) {
        warn(path, parsed.error);
        return std::nullopt;
    }
    const PhraseList& list = *parsed.list;
    // Taken after parsing, which needs no engine, and held to the end so that the checks and the
    // additions see one state of the engine.
    std::lock_guard lock(engine.mutex());
    std::vector<std::string> words;
    for (const auto& phrase : list.phrases)
        for (auto& w : phraseWords(phrase)) words.push_back(std::move(w));
    for (const auto& p : list.pronunciations) words.push_back(p.word);
    engine.prepareWords(words);  // one pass over the dictionary for the whole list
    std::set<std::string> listed;
    for (const auto& p : list.pronunciations) {
        // The parser joined the phones with single spaces, so no empty phone turns up here.
        for (const QString& phone : QString::fromStdString(p.phones).split(u' '))
            if (!engine.isPhone(phone.toStdString())) {
                warn(path, {p.line, "unknown phone " + phone + " for \"" + QString::fromStdString(p.word) + "\""});
                return std::nullopt;
            }
        listed.insert(p.word);
    }
    // The list's own pronunciations are not in the engine yet, so a word counts as covered if
    // either listed or the engine has it.
    for (size_t i = 0; i < list.phrases.size(); ++i)
        for (const auto& w : phraseWords(list.phrases[i]))
            if (!listed.count(w) && !engine.hasOwnPronunciation(w)) {
                warn(path, {list.phraseLines[i], "no pronunciation for \"" + QString::fromStdString(w) +
                                                     "\" (add a line: " + QString::fromStdString(w) + " = PHONES)"});
                return std::nullopt;
            }
    // Reached only when all checks have passed: a list with an unknown phone or an unpronounceable
    // word adds nothing.
    for (const auto& p : list.pronunciations)
        if (!engine.addPronunciation(p.word, p.phones)) {
            warn(path, {p.line, "the decoder refused the pronunciation"});
            return std::nullopt;
        }
    return parsed.list;
}

}  // namespace termix::speechrec
