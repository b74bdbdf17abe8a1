// Checks of the host's own lesson files: the dictionary and the host pages.
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "host_page.h"
#include "lint/checks.h"
#include "text_file.h"

namespace termix::host {

namespace {

// A name in a page, resolved as the window resolves it: the file it stands for, checked as the
// window would open it (a picture, a style sheet, a page to go to).
// root: the lesson folder's canonical path.
void checkPageReference(const LintLesson& lesson, const QString& root, Findings& findings, const Where& where,
                        const PageReference& ref) {
    const QUrl url(ref.name);
    const bool link = ref.kind == PageReference::Link;
    if (link && url.scheme().isEmpty() && url.host().isEmpty() && url.path().isEmpty()) return;  // a place on the page
    // For a link this reads "style sheet", but it is never used: refused() words links separately,
    // and the link branch returns before checkFile.
    const QString what = ref.kind == PageReference::Picture ? QStringLiteral("picture") : QStringLiteral("style sheet");
    // A link that goes nowhere leaves the page readable, so it is a warning; a picture or style
    // sheet that cannot load is an error.
    auto refused = [&](const QString& why) {
        if (link) findings.warning(where, QStringLiteral("the link '%1' is not opened: %2").arg(ref.name, why));
        else findings.error(where, QStringLiteral("%1 '%2' is never shown: %3").arg(what, ref.name, why));
    };
    QString why;
    const QString target = pageResourcePath(root + QStringLiteral("/host"), url, &why);
    if (target.isEmpty()) return refused(why);
    // Cleaning resolves the ".." parts first. From host/, "../audio/a.png" becomes "audio/a.png"
    // and is accepted, while "../../a.png" becomes "../a.png" and is caught below.
    const QString relative = QDir(root).relativeFilePath(QDir::cleanPath(target));
    if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative)) return refused(QStringLiteral("it lies outside the lesson folder"));
    if (link) {
        // The linked page is loaded in full, so one that exists but is nested too deeply is
        // reported too.
        if (!loadHostPage(root, target, &why)) refused(why);
        return;
    }
    // Splits the path for checkFile: "host/pics/a.png" gives the folder "host/pics" and the name
    // "a.png". A file directly in the lesson folder has the path ".", which is passed as an empty
    // folder.
    const QFileInfo file(relative);
    const QString folder = file.path() == QLatin1String(".") ? QString() : file.path();
    lesson.checkFile(findings, where, what, folder, file.fileName(),
                     ref.kind == PageReference::Picture ? FileUse::Picture : FileUse::PageStyleSheet);
}

void checkHostPages(const LintLesson& lesson, Findings& findings) {
    // The canonical path is empty when the folder does not exist. It also resolves links in the
    // lesson path, so the relative paths worked out from it start at the real folder.
    const QString root = QFileInfo(lesson.folder().path()).canonicalFilePath();
    if (root.isEmpty()) return;  // no such folder
    QDir host(root + QStringLiteral("/host"));
    host.setSorting(QDir::Name);
    // QDir::System is needed to list links whose target is missing; without it such a page would
    // be passed over instead of reported.
    for (const QFileInfo& page : host.entryInfoList({QStringLiteral("*.html")}, QDir::Files | QDir::System)) {
        const QString file = QStringLiteral("host/") + page.fileName();
        QString why;
        const auto html = loadHostPage(root, page.absoluteFilePath(), &why);
        if (!html) {
            findings.error({file, 0}, QStringLiteral("the page cannot be shown: %1").arg(why));
            continue;
        }
        // Reached only for a page that loaded, so a refused page yields one error and nothing
        // about its references.
        for (const PageReference& ref : pageReferences(*html)) checkPageReference(lesson, root, findings, {file, ref.line}, ref);
    }
}

}  // namespace

void checkHostFiles(const LintLesson& lesson, Findings& findings) {
    checkHostPages(lesson, findings);
    const QString path = lesson.folder().dictionaryFile();
    if (!QFileInfo(path).isFile()) return;  // a lesson needs no dictionary
    QString why;
    const auto text = readTextLines(QFileInfo(path).absolutePath(), path, files::FileKind::Dictionary, &why);
    if (!text) {
        findings.error({QStringLiteral("dictionary.tsv"), 0}, unreadableFile(QStringLiteral("dictionary.tsv"), why));
        return;
    }
    for (int n : text->badLines) findings.warning({QStringLiteral("dictionary.tsv"), n}, QStringLiteral("not UTF-8; undecodable bytes replaced"));
    for (int i = 0; i < text->lines.size(); ++i) {
        const QString& line = text->lines[i];
        if (line.trimmed().isEmpty()) continue;
        // Covers both a line without a tab (-1) and one that starts with a tab (0), where the word
        // would be empty.
        if (line.indexOf(QLatin1Char('\t')) <= 0)
            findings.warning({QStringLiteral("dictionary.tsv"), i + 1},
                             QStringLiteral("no word and tab before the entry, so look-ups never find this line"));
    }
}

}  // namespace termix::host
