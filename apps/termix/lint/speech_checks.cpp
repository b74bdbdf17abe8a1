// Checks of speech practice: the phrase list (read as the recogniser reads it), the items' srstrings
// in it, pronunciations of their words, and whether the language has a speech model at all.
#include <set>
#include <vector>

#include "lint/checks.h"
#include "lint/rule_items.h"
#include "lint/tool_reports.h"
#include "platform/qt_string.h"
#include "settings/conversions.h"
#include "speechrec/dictionary_lookup.h"
#include "speechrec/language_models.h"
#include "speechrec/phrase_list.h"
#include "speechrec/phrase_words.h"

namespace termix::host {

namespace {

QString joined(const std::vector<std::string>& words) {
    QStringList out;
    for (const auto& w : words) out << QString::fromStdString(w);
    return out.join(QLatin1Char(' '));
}

bool switchOn(const QString& value) {
    try {
        return !value.isEmpty() && settings::toSwitch(qt::fromQString(value));
    } catch (...) {
        return false;  // the settings checks report the value
    }
}

struct ListedPhrases {
    std::set<QString> folded;  // phrases as the grammar's words
    speechrec::PhraseList list;
};

// Every word of the list's phrases needs a pronunciation: the list's own or the dictionary's.
void checkPronunciations(Findings& findings, const QString& shown, const ListedPhrases& listed, const speechrec::ModelPaths& model) {
    std::set<std::string> own, wanted;
    for (const auto& p : listed.list.pronunciations) own.insert(p.word);
    for (const QString& phrase : listed.list.phrases)
        for (const auto& w : speechrec::phraseWords(phrase)) wanted.insert(w);
    // The recogniser's own look-up: a word the dictionary lacks is absent from the result.
    const auto known = speechrec::lookUpPronunciations(model.dictionary, std::vector<std::string>(wanted.begin(), wanted.end()));
    if (!known) return;  // the model's dictionary cannot be read: the tool says so itself
    auto missing = [&](const std::string& w) { return !own.count(w) && !known->count(w); };
    std::set<std::string> told;
    for (std::size_t i = 0; i < listed.list.phrases.size(); ++i)
        for (const auto& w : speechrec::phraseWords(listed.list.phrases[i]))
            if (missing(w) && told.insert(w).second)
                findings.error({shown, listed.list.phraseLines[i]},
                               QStringLiteral("no pronunciation for \"%1\" (add a line: %1 = PHONES); the recogniser does not load the list")
                                   .arg(QString::fromStdString(w)));
}

// Why recognition is off although srmode asks for it: the one place that tells the author.
void checkRecognitionModel(const LintLesson& lesson, Findings& findings, const QString& language,
                           const std::optional<speechrec::ModelPaths>& model) {
    if (!model && language.isEmpty())
        findings.warning(lesson.whereIs(QStringLiteral("srmode")), QStringLiteral("srmode is on, but srlang names no language, so recognition is off"));
    else if (!model)
        findings.warning(lesson.whereIs(QStringLiteral("srlang")),
                         QStringLiteral("no speech model for the language '%1' is installed, so recognition is off; recording and playback still work")
                             .arg(language));
}

}  // namespace

void checkSpeech(const LintLesson& lesson, Findings& findings) {
    const bool srmode = switchOn(lesson.value(QStringLiteral("srmode")));
    const QString listName = lesson.value(QStringLiteral("srvocabfile"));
    const QString language = lesson.value(QStringLiteral("srlang"));
    const std::vector<LessonItem> items = readItems(lesson);
    if (!srmode) return;  // recognition is off: recording and playback need no list
    const auto model = speechrec::findModel(language.toStdString());
    checkRecognitionModel(lesson, findings, language, model);
    if (listName.isEmpty()) {
        findings.warning(lesson.whereIs(QStringLiteral("srmode")), QStringLiteral("srmode is on, but srvocabfile names no phrase list; nothing can be recognised"));
        return;
    }
    Findings quiet;  // a missing list is the settings checks' finding
    const auto path = lesson.checkFile(quiet, lesson.whereIs(QStringLiteral("srvocabfile")), QStringLiteral("srvocabfile"),
                                       QStringLiteral("speech"), listName, FileUse::PhraseList);
    if (!path) return;
    const auto bytes = lesson.readFile(*path);
    if (!bytes) return;
    const QString shown = QStringLiteral("speech/") + listName;
    const speechrec::PhraseListParse parsed = speechrec::parsePhraseList(*bytes);
    if (!parsed.list) {
        findings.error({shown, parsed.error.line}, parsed.error.message + QStringLiteral("; the recogniser does not load the list"));
        return;
    }
    ListedPhrases listed{{}, *parsed.list};
    for (const QString& phrase : listed.list.phrases) listed.folded.insert(joined(speechrec::phraseWords(phrase)));
    for (const LessonItem& item : items) {
        const Where where{QStringLiteral("rules.txt"), item.srstring.line ? item.srstring.line : item.text.line};
        if (item.srstring.line == 0) {
            findings.warning(where, QStringLiteral("the item has no srstring; speech practice has nothing to listen for"));
            continue;
        }
        if (!listed.folded.count(joined(speechrec::phraseWords(item.srstring.value))))
            findings.error(where, QStringLiteral("srstring '%1' is not in the phrase list %2; the learner always hears \"Not Understood\"")
                                      .arg(item.srstring.value, shown));
    }
    if (model) checkPronunciations(findings, shown, listed, *model);
}

void checkRecogniser(const LintLesson& lesson, Findings& findings, const QString& problem) {
    if (problem.isEmpty() || !switchOn(lesson.value(QStringLiteral("srmode")))) return;
    if (!speechrec::findModel(lesson.value(QStringLiteral("srlang")).toStdString())) return;  // said already
    findings.warning(lesson.whereIs(QStringLiteral("srmode")),
                     QStringLiteral("the speech recogniser cannot be loaded (%1), so recognition and recording are off; playback still works")
                         .arg(problem));
}

}  // namespace termix::host
