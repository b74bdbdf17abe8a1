// Fuzzes the lesson folder loader: arbitrary settings.txt and rules.txt read from disk, then handed
// to a tool object on the fakes for Init and Startup, as the host does, and to the lesson checker.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../fuzz_common.h"
#include "fakes/fake_world.h"
#include "files/lesson_file.h"
#include "lesson_folder.h"
#include "lint/lint.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

using namespace termix;

namespace {

void writeFile(const QString& path, QByteArrayView bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fuzz::fail("temporary file");
    f.write(bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    // The bytes before the first NUL are settings.txt, the rest rules.txt; without a NUL there is
    // no rules.txt at all.
    const QByteArrayView all(data, qsizetype(size));
    const qsizetype nul = all.indexOf('\0');
    QFile::remove(dir.filePath(QStringLiteral("rules.txt")));
    writeFile(dir.filePath(QStringLiteral("settings.txt")), nul < 0 ? all : all.first(nul));
    if (nul >= 0) writeFile(dir.filePath(QStringLiteral("rules.txt")), all.sliced(nul + 1));

    const host::LessonFolder lesson(dir.path());
    QStringList warnings;
    const ComPtr<StringCollection> settings = lesson.settings(&warnings);
    const ComPtr<StringCollection> rules = lesson.rules(&warnings);
    // Text saved as UTF-16 is refused, with the reason among the warnings; anything else is read.
    const QByteArray settingsBytes = (nul < 0 ? all : all.first(nul)).toByteArray();
    const bool rulesUtf16 = nul >= 0 && files::looksLikeUtf16(all.sliced(nul + 1).toByteArray());
    if (!settings && !files::looksLikeUtf16(settingsBytes)) fuzz::fail("settings.txt not read");
    if ((nul >= 0 && !rulesUtf16) != bool(rules)) fuzz::fail("rules.txt read wrongly");
    int32_t n = 0;
    if (settings) settings->Count(&n);
    if (n > all.count('\n') + all.count('\r') + 1) fuzz::fail("more settings than lines");

    // Every finding of the checker has a message and a line of the input (or none).
    const host::Findings findings = host::lintLesson(dir.path());
    for (const host::Finding& f : findings.all()) {
        if (f.message.isEmpty()) fuzz::fail("a finding without a message");
        if (f.where.line < 0 || f.where.line > all.count('\n') + all.count('\r') + 1) fuzz::fail("a finding beyond the last line");
    }
    if (!settings) return 0;  // the tool without settings: the lesson-folder tests

    fakes::FakeWorld w;
    // The panel scripts a usable lesson names, so that a lesson can get past its panels.
    w.toolkit().addFile(u"/lesson/interface/toolbar.txt", "button Help\n");
    w.toolkit().addFile(u"/lesson/interface/nav.txt", "button Next\n");
    w.manager().settings = settings;
    if (rules) w.manager().rules = rules;
    else w.manager().rulesNothing();
    ComPtr<CTermix> tool = CTermix::create();
    std::u16string id = u"Termix1";
    VARIANT_BOOL ok = 0;
    if (tool->Init(w.mgr(), id, w.parentHwnd(), &ok) < 0) fuzz::fail("Init failed at the edge");
    (void)tool->Startup();
    (void)tool->Shutdown();
    if (fuzz::showing()) {
        std::fprintf(stderr, "show: %d settings, %d rules\n", int(n), [&] { int32_t c = 0; if (rules) rules->Count(&c); return int(c); }());
        for (const QString& warning : warnings) std::fprintf(stderr, "show: warning %s\n", qPrintable(warning));
        for (const auto& [code, text] : w.manager().reports)
            std::fprintf(stderr, "show: report %d \"%s\"\n", int(code), toUtf8(text).substr(0, 80).c_str());
    }
    return 0;
}
