// The host's own pages (help, tips, strategies, glossary) from a lesson folder, read as untrusted:
// bounded size and nesting, and resources only from inside the lesson.
#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

namespace termix::host {

// The deepest element nesting of an HTML text (elements whose end tag may be left out, and empty
// elements, do not nest; tables always do).
int htmlNestingDepth(const QString& html);

// A file a page names: a picture (img src), a style sheet (link rel=stylesheet href) or a link
// (a href), as written, and the line of its tag.
struct PageReference {
    enum Kind { Picture, StyleSheet, Link } kind;
    QString name;
    int line = 0;
};
std::vector<PageReference> pageReferences(const QString& html);

// The page's HTML: the file read through the lesson-file opener inside lessonRoot, UTF-8, and no deeper
// than the nesting limit; nullopt with the reason in *why otherwise.
std::optional<QString> loadHostPage(const QString& lessonRoot, const QString& path, QString* why = nullptr);

// The file a name in a host page stands for: a relative name, resolved from the page's folder
// (the opener then keeps it inside the lesson); empty, with the reason in *why, for a URL with a
// scheme or host, or an absolute path, which a page never loads.
QString pageResourcePath(const QString& pageFolder, const QUrl& name, QString* why = nullptr);

// A page view whose pages, pictures and style sheets come only from inside the lesson folder:
// names relative to the page's folder, no absolute paths or URL schemes, within the limits.
class HostPageBrowser : public QTextBrowser {
public:
    // lessonRoot: the lesson folder (empty: no resources at all); pageFolder: where relative names start.
    HostPageBrowser(QString lessonRoot, QString pageFolder, QWidget* parent = nullptr);

    // The resource, or an empty value (not a null one) when it is refused.
    QVariant loadResource(int type, const QUrl& name) override;
    // A link the learner followed: a place on this page, or another page of the lesson. One that
    // leads nowhere (a web address, a page missing or refused) leaves the page as it is, where the
    // view would have gone blank, and is told to the handler (link, why).
    void follow(const QUrl& link);
    void setRefusedLinkHandler(std::function<void(const QString&, const QString&)> handler) { m_refused = std::move(handler); }

private:
    QString m_root;
    QString m_folder;
    std::function<void(const QString&, const QString&)> m_refused;
};

}  // namespace termix::host
