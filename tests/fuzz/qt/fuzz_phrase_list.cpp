// Fuzzes the recogniser's phrase lists: the syntax, and (when the model is installed) the check
// against the engine's phones and dictionary.
#include <QFile>
#include <QTemporaryDir>

#include "../fuzz_common.h"
#include "engine.h"
#include "phrase_list.h"
#include "phrase_words.h"

using namespace termix;
using namespace termix::speechrec;

namespace {

// Loaded once: loading the model takes a while, and every run shares it as the controls do.
std::shared_ptr<Engine> engine() {
    static const std::shared_ptr<Engine> e = acquireEngine("en-us");
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const PhraseListParse parsed = parsePhraseList(bytes);
    const qsizetype lines = bytes.count('\n') + 1;
    if (fuzz::showing()) {
        if (parsed.list) std::fprintf(stderr, "show: %d phrases\n", int(parsed.list->phrases.size()));
        else std::fprintf(stderr, "show: line %d: %s\n", parsed.error.line, qPrintable(parsed.error.message));
    }
    if (!parsed.list) {
        if (parsed.error.line < 0 || parsed.error.line > lines || parsed.error.message.isEmpty())
            fuzz::fail("error without a line or a message");
    } else {
        for (std::size_t i = 0; i < parsed.list->phrases.size(); ++i) {
            if (phraseWords(parsed.list->phrases[i]).empty()) fuzz::fail("phrase without words");
            if (parsed.list->phraseLines[i] < 1 || parsed.list->phraseLines[i] > lines) fuzz::fail("phrase line");
        }
        for (const auto& p : parsed.list->pronunciations)
            if (p.word.empty() || p.phones.empty()) fuzz::fail("empty pronunciation");
    }

    // Lists that parse go on to the engine check only when the input asks for it (first byte '!'),
    // since an accepted list adds its words to the shared dictionary for the rest of the run.
    if (parsed.list && size > 0 && data[0] == '!' && engine()) {
        static QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("phrases.txt"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fuzz::fail("temporary file");
        f.write(bytes);
        f.close();
        const bool loaded = loadPhraseList(path, *engine()).has_value();
        if (fuzz::showing()) std::fprintf(stderr, "show: engine %s the list\n", loaded ? "accepts" : "refuses");
    }
    return 0;
}
