// Host pages read safely.
#include "host_page.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTextDocument>
#include <QUrl>
#include <functional>

#include "files/file_limits.h"
#include "files/lesson_file.h"

namespace termix::host {

namespace {

// Empty elements, and elements whose end tag HTML lets an author leave out: neither can be counted as
// nesting without refusing ordinary pages.
bool nests(const QString& tag) {
    static const QSet<QString> flat = {
        QStringLiteral("br"),    QStringLiteral("img"),  QStringLiteral("hr"),      QStringLiteral("meta"),
        QStringLiteral("link"),  QStringLiteral("input"), QStringLiteral("col"),    QStringLiteral("area"),
        QStringLiteral("base"),  QStringLiteral("wbr"),  QStringLiteral("param"),   QStringLiteral("source"),
        QStringLiteral("p"),     QStringLiteral("li"),   QStringLiteral("td"),      QStringLiteral("th"),
        QStringLiteral("tr"),    QStringLiteral("dt"),   QStringLiteral("dd"),      QStringLiteral("option"),
        QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tfoot"), QStringLiteral("colgroup"),
        QStringLiteral("caption"), QStringLiteral("!doctype")};
    // The set holds lower-case names only, so callers must pass lower case, as forEachTag does. A
    // tag that is not listed, even an unknown one, counts as nesting, so a table inside a table
    // cell still adds a level.
    return !flat.contains(tag);
}

}  // namespace

namespace {

// Each tag of the text in order (comments skipped): its name in lower case, whether it closes or
// closes itself, and where it starts and ends (the '>'; -1 when the text ends first).
void forEachTag(const QString& html,
                const std::function<void(const QString& tag, bool closing, bool selfClosing, qsizetype start, qsizetype end)>& visit) {
    const qsizetype n = html.size();
    // Each branch that consumes text leaves i on the last character it used, a '>', and the loop's
    // own ++i then steps past it.
    for (qsizetype i = 0; i < n; ++i) {
        if (html[i] != QLatin1Char('<')) continue;
        // This test must come before the name is read: '!' is accepted in a name, so a comment
        // would otherwise be reported as an opening tag called "!" and counted as nesting.
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            // A comment that is never closed hides the rest of the text, so no further tag is
            // visited.
            if (end < 0) break;
            i = end + 2;
            continue;
        }
        qsizetype j = i + 1;
        const bool closing = j < n && html[j] == QLatin1Char('/');
        if (closing) ++j;
        const qsizetype nameStart = j;
        while (j < n && (html[j].isLetterOrNumber() || html[j] == QLatin1Char('!'))) ++j;
        // Letting '!' into the name makes "<!DOCTYPE html>" come out as "!doctype", the form
        // nests() lists.
        const QString tag = html.mid(nameStart, j - nameStart).toLower();
        if (tag.isEmpty()) continue;  // a '<' that starts no tag ("a < b") is text
        const qsizetype end = html.indexOf(QLatin1Char('>'), j);
        visit(tag, closing, end > 0 && html[end - 1] == QLatin1Char('/'), i, end);
        // The unfinished tag has already been visited with end -1 by now, so visitors must handle
        // that value before they slice up to it.
        if (end < 0) break;
        i = end;
    }
}

// The attributes of a tag's text (between its name and its '>'), names in lower case, values
// unquoted, "&amp;" read as "&".
QHash<QString, QString> attributes(QStringView text) {
    QHash<QString, QString> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Each round reads one attribute. From ` rel=stylesheet href="a&amp;b.css"/` the first gives
    // rel = stylesheet, the second href = a&b.css, and the closing slash is skipped as if it were
    // a blank.
    while (i < n) {
        while (i < n && (text[i].isSpace() || text[i] == QLatin1Char('/'))) ++i;
        const qsizetype nameStart = i;
        while (i < n && !text[i].isSpace() && text[i] != QLatin1Char('=') && text[i] != QLatin1Char('/')) ++i;
        const QString name = text.mid(nameStart, i - nameStart).toString().toLower();
        while (i < n && text[i].isSpace()) ++i;
        QString value;
        // An attribute without '=' keeps the empty value and is still stored, so contains() is
        // true for it.
        if (i < n && text[i] == QLatin1Char('=')) {
            ++i;
            while (i < n && text[i].isSpace()) ++i;
            if (i < n && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
                const QChar quote = text[i++];
                const qsizetype valueStart = i;
                while (i < n && text[i] != quote) ++i;
                value = text.mid(valueStart, i - valueStart).toString();
                // Steps over the closing quote. When the quote is missing, i ends up one past n,
                // which the i < n tests tolerate.
                ++i;
            } else {
                // An unquoted value ends only at a blank, so the slashes in href=a/b.html stay
                // part of it.
                const qsizetype valueStart = i;
                while (i < n && !text[i].isSpace()) ++i;
                value = text.mid(valueStart, i - valueStart).toString();
            }
        }
        if (!name.isEmpty()) out.insert(name, value.replace(QLatin1String("&amp;"), QLatin1String("&")));
        if (i == nameStart) ++i;
    }
    return out;
}

}  // namespace

int htmlNestingDepth(const QString& html) {
    int depth = 0;
    int deepest = 0;
    forEachTag(html, [&](const QString& tag, bool closing, bool selfClosing, qsizetype, qsizetype) {
        // Flat and self-closing tags leave the depth alone. In "<div><b></b><p><i>" the depth goes
        // 1, 2, 1, stays 1 at the p, then 2, so the result is 2. End tags are not matched by name;
        // each one just takes a level off.
        if (!nests(tag) || selfClosing) return;
        // Held at zero so that stray end tags cannot build up a negative depth that would hide
        // real nesting later: "</b></b><div>" still gives 1.
        if (closing)
            depth = std::max(0, depth - 1);
        else
            deepest = std::max(deepest, ++depth);
    });
    return deepest;
}

std::vector<PageReference> pageReferences(const QString& html) {
    std::vector<PageReference> out;
    qsizetype counted = 0;
    int line = 1;
    forEachTag(html, [&](const QString& tag, bool closing, bool, qsizetype start, qsizetype end) {
        if (closing || (tag != QLatin1String("img") && tag != QLatin1String("a") && tag != QLatin1String("link"))) return;
        line += int(QStringView(html).mid(counted, start - counted).count(QLatin1Char('\n')));
        counted = start;
        // Skips '<' and the name. Closing tags have already returned, so there is no '/' to allow
        // for.
        const qsizetype from = start + 1 + tag.size();
        const auto attrs = attributes(QStringView(html).mid(from, (end < 0 ? html.size() : end) - from));
        if (tag == QLatin1String("img") && attrs.contains(QStringLiteral("src")))
            out.push_back({PageReference::Picture, attrs.value(QStringLiteral("src")), line});
        else if (tag == QLatin1String("a") && attrs.contains(QStringLiteral("href")))
            out.push_back({PageReference::Link, attrs.value(QStringLiteral("href")), line});
        else if (tag == QLatin1String("link") && attrs.value(QStringLiteral("rel")).toLower() == QLatin1String("stylesheet") &&
                 attrs.contains(QStringLiteral("href")))
            out.push_back({PageReference::StyleSheet, attrs.value(QStringLiteral("href")), line});
    });
    return out;
}

std::optional<QString> loadHostPage(const QString& lessonRoot, const QString& path, QString* why) {
    const auto bytes = files::readFileIn(lessonRoot, path, files::FileKind::HostPage, why);
    if (!bytes) return std::nullopt;
    QString html = QString::fromUtf8(*bytes);
    // Checked before the text is handed to a caller, so a page that is too deep never reaches the
    // document. A depth equal to the limit passes.
    if (htmlNestingDepth(html) > files::kMaxHostPageDepth) {
        if (why) *why = QStringLiteral("nested deeper than %1 levels").arg(files::kMaxHostPageDepth);
        return std::nullopt;
    }
    return html;
}

QString pageResourcePath(const QString& pageFolder, const QUrl& name, QString* why) {
    // path() leaves out the query and the fragment and decodes percent signs, so
    // "my%20tips.html#top" names the file "my tips.html".
    const QString relative = name.path();
    if (!name.scheme().isEmpty() || !name.host().isEmpty() || QDir::isAbsolutePath(relative)) {
        if (why) *why = QStringLiteral("a page opens only files of the lesson, named relative to its folder");
        return {};
    }
    if (relative.isEmpty()) {
        if (why) *why = QStringLiteral("it names no file");
        return {};
    }
    return QDir(pageFolder).filePath(relative);
}

HostPageBrowser::HostPageBrowser(QString lessonRoot, QString pageFolder, QWidget* parent)
    : QTextBrowser(parent), m_root(std::move(lessonRoot)), m_folder(std::move(pageFolder)) {
    setOpenExternalLinks(false);
    // The view itself would go to any link, and show an empty page for one it cannot load.
    setOpenLinks(false);
    // With link opening switched off the view still emits anchorClicked, so follow() decides what
    // a click does.
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { follow(link); });
}

void HostPageBrowser::follow(const QUrl& link) {
    // "#top" has none of the three parts and means a place on the current page. An entirely empty
    // link does nothing and is not reported as refused.
    if (link.path().isEmpty() && link.scheme().isEmpty() && link.host().isEmpty()) {
        if (link.hasFragment()) scrollToAnchor(link.fragment());
        return;
    }
    // This text stands only when m_root is empty; otherwise pageResourcePath or loadHostPage
    // supplies the reason.
    QString why = QStringLiteral("this page has no lesson to open pages from");
    const QString path = m_root.isEmpty() ? QString() : pageResourcePath(m_folder, link, &why);
    // The page is loaded here only as a trial and the result dropped; setSource then has it loaded
    // again through loadResource. Without the trial a refused page would already have replaced the
    // current one by the time the refusal was known.
    if (!path.isEmpty() && loadHostPage(m_root, path, &why)) {
        setSource(link);
        return;
    }
    if (m_refused) m_refused(link.toString(), why);
}

QVariant HostPageBrowser::loadResource(int type, const QUrl& name) {
    // Refused resources are answered with an empty value, never a null one: on a null answer the
    // document would read the name itself, from anywhere.
    const QVariant refused = type == QTextDocument::ImageResource ? QVariant(QImage()) : QVariant(QString());
    // Only a relative name, resolved from the page's folder; the opener keeps it inside the lesson.
    const QString path = m_root.isEmpty() ? QString() : pageResourcePath(m_folder, name);
    if (path.isEmpty()) return refused;
    if (type == QTextDocument::ImageResource) {
        const auto bytes = files::readFileIn(m_root, path, files::FileKind::HostPage);
        return bytes ? QVariant(files::decodePicture(*bytes)) : refused;
    }
    // Pages go through loadHostPage rather than readFileIn so that the nesting limit applies to
    // them as well.
    if (type == QTextDocument::HtmlResource) {
        const auto html = loadHostPage(m_root, path);
        return html ? QVariant(*html) : refused;
    }
    if (type == QTextDocument::StyleSheetResource) {
        const auto bytes = files::readFileIn(m_root, path, files::FileKind::HostPage);
        return bytes ? QVariant(QString::fromUtf8(*bytes)) : refused;
    }
    // A resource type not handled above is refused even if its file lies in the lesson.
    return refused;
}

}  // namespace termix::host
