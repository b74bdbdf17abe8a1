// The host's own pages (help, tips, strategies, glossary) from a lesson folder, read as untrusted:
// bounded size and nesting, and resources only from inside the lesson.
#pragma once

#include <QString>
#include <QTextBrowser>
#include <optional>

namespace termix::host {

// The deepest element nesting of an HTML text (elements whose end tag may be left out, and empty
// elements, do not nest; tables always do).
int htmlNestingDepth(const QString& html);

// The page's HTML: the file read through the lesson-file opener inside lessonRoot, UTF-8, and no deeper
// than the nesting limit; nullopt with the reason in *why otherwise.
std::optional<QString> loadHostPage(const QString& lessonRoot, const QString& path, QString* why = nullptr);

// A page view whose pages, pictures and style sheets come only from inside the lesson folder:
// names relative to the page's folder, no absolute paths or URL schemes, within the limits.
class HostPageBrowser : public QTextBrowser {
public:
    // lessonRoot: the lesson folder (empty: no resources at all); pageFolder: where relative names start.
    HostPageBrowser(QString lessonRoot, QString pageFolder, QWidget* parent = nullptr);

    // The resource, or an empty value (not a null one) when it is refused.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString m_root;
    QString m_folder;
};

}  // namespace termix::host
