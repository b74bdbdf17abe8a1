// The panel script language: one button a line, key=value fields, # comments.
#include "rose/panel_script.h"

#include <QDir>
#include <QHash>
#include <tuple>

namespace termix::qt {

namespace {

// Turns panel script text, or a single comma-separated definition, into ButtonSpec values. A
// script is handled line by line: tokenize splits it into words, parseButtonLine sorts them into
// keyed, bare and positional ones, and both kinds of field land in a Fields holder that is checked
// once the line is used up. Failures travel as an empty optional with the reason in *why, and
// parsePanelScript turns each into an error carrying file and line, then goes on, so one bad line
// costs only its own button. Definitions take a separate, more lenient route that keeps a button
// wherever it can.
struct Token {
    QString text;
    qsizetype equals = -1;  // position of a key's "=" outside quotes; -1 for a plain word
};

// Splits a line into words; "..." keeps blanks inside a word; a word starting with # ends the line.
std::optional<std::vector<Token>> tokenize(const QString& line, QString* why) {
    // An empty list means a blank or comment line, while nullopt means a malformed one; the caller
    // depends on the difference.
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && line[i].isSpace()) ++i;
        // Only a # at the start of a word opens a comment, so a#b stays one word.
        if (i >= n || line[i] == u'#') break;
        Token token;
        while (i < n && !line[i].isSpace()) {
            if (line[i] == u'"') {
                const qsizetype close = line.indexOf(u'"', i + 1);
                if (close < 0) {
                    *why = QStringLiteral("a quotation mark is not closed");
                    return std::nullopt;
                }
                // Quoted text is appended to the current word without its marks, so a"b c"d
                // becomes the single word ab cd, and "" alone gives an empty word.
                token.text += line.mid(i + 1, close - i - 1);
                i = close + 1;
            } else {
                // The position counts in the unquoted text, which is what parseButtonLine cuts:
                // left=10 stores 4, giving key left and value 10. Only the first = counts, and one
                // inside quotes is not seen here, so "a=b" stays a plain word.
                if (line[i] == u'=' && token.equals < 0) token.equals = token.text.size();
                token.text += line[i++];
            }
        }
        tokens.push_back(token);
    }
    return tokens;
}

// The whole trimmed text must be an int: -5 passes, while 12px, 1.5, empty text and numbers beyond
// int give nullopt.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<bool> switchValue(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == u"true" || t == u"yes" || t == u"1") return true;
    if (t == u"false" || t == u"no" || t == u"0") return false;
    return std::nullopt;
}

// Optionals keep a field that was never given apart from one given empty. The place stays text
// until the end, so keyed and positional forms share one number check and its messages.
struct Fields {
    std::optional<QString> picture;
    std::optional<QString> left, top;
};

// Applies one key=value field; false with a reason for an unknown key or a bad value.
bool applyField(const QString& key, const QString& value, ButtonSpec& buttonSpec, Fields& fields, QString* why) {
    const QString k = key.toLower();
    if (k == u"picture") {
        fields.picture = value;
    } else if (k == u"left") {
        fields.left = value;
    } else if (k == u"top") {
        fields.top = value;
    } else if (k == u"tooltip") {
        buttonSpec.toolTip = value;
    } else if (k == u"enabled") {
        const auto on = switchValue(value);
        if (!on) {
            *why = QStringLiteral("enabled must be true or false, not '%1'").arg(value);
            return false;
        }
        buttonSpec.enabled = *on;
    } else {
        *why = QStringLiteral("unknown field '%1' (picture, left, top, tooltip, enabled)").arg(key);
        return false;
    }
    return true;
}

std::optional<ButtonSpec> parseButtonLine(const std::vector<Token>& tokens, QString* why) {
    // Needs at least one token; parsePanelScript skips empty lists before calling.
    if (tokens[0].text.toLower() != u"button") {
        *why = QStringLiteral("unknown command '%1' (a line starts with button)").arg(tokens[0].text);
        return std::nullopt;
    }
    if (tokens.size() < 2 || tokens[1].text.isEmpty()) {
        *why = QStringLiteral("the button has no name");
        return std::nullopt;
    }
    ButtonSpec buttonSpec;
    buttonSpec.name = tokens[1].text;
    Fields fields;
    int positional = 0;
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.equals >= 0) {
            // A keyed field does not advance the positional count. Both forms write the same
            // Fields, so the later one on the line wins.
            if (!applyField(t.text.left(t.equals), t.text.mid(t.equals + 1), buttonSpec, fields, why)) return std::nullopt;
        } else if (t.text.toLower() == u"disabled") {
            // The bare words disabled and tooltip are recognised before positions are counted, so
            // a picture with such a name has to be written as picture=disabled.
            buttonSpec.enabled = false;
        } else if (t.text.toLower() == u"tooltip") {
            QStringList rest;
            // Takes every remaining word, key=value ones included, so a bare tooltip must come
            // last on its line. Words are joined by one blank each; longer runs of blanks survive
            // only inside quotes.
            for (std::size_t j = i + 1; j < tokens.size(); ++j) rest << tokens[j].text;
            buttonSpec.toolTip = rest.join(u' ');
            break;
        } else if (positional == 0) {
            // Plain words fill picture, left and top in that order: button go go.png 10 20 gives
            // go.png at 10, 20.
            fields.picture = t.text, ++positional;
        } else if (positional == 1) {
            fields.left = t.text, ++positional;
        } else if (positional == 2) {
            fields.top = t.text, ++positional;
        } else {
            *why = QStringLiteral("unexpected '%1' after the place").arg(t.text);
            return std::nullopt;
        }
    }
    if (!fields.picture || fields.picture->isEmpty()) {
        *why = QStringLiteral("button %1 has no picture").arg(buttonSpec.name);
        return std::nullopt;
    }
    if (!isContainedPath(*fields.picture)) {
        *why = QStringLiteral("the picture '%1' lies outside the script folder").arg(*fields.picture);
        return std::nullopt;
    }
    buttonSpec.picture = *fields.picture;
    // Runs the same two checks, present and whole number, for left and then top; the first failure
    // decides the message.
    for (auto [field, target, label] : {std::tuple{&fields.left, &buttonSpec.left, "left"}, std::tuple{&fields.top, &buttonSpec.top, "top"}}) {
        if (!*field) {
            *why = QStringLiteral("button %1 has no %2").arg(buttonSpec.name, QLatin1String(label));
            return std::nullopt;
        }
        const auto v = wholeNumber(**field);
        if (!v) {
            *why = QStringLiteral("%1 must be a whole number, not '%2'").arg(QLatin1String(label), **field);
            return std::nullopt;
        }
        *target = *v;
    }
    return buttonSpec;
}

}  // namespace

bool isContainedPath(const QString& relative) {
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.startsWith(u'~')) return false;
    // Only a whole path part equal to .. is refused: a..b.png passes, but sub/../x.png does not,
    // even though it would resolve inside the folder.
    const QStringList parts = QDir::fromNativeSeparators(relative).split(u'/', Qt::SkipEmptyParts);
    return !parts.contains(QStringLiteral(".."));
}

ScriptResult parsePanelScript(const QString& text, const QString& fileName) {
    ScriptResult result;
    QHash<QString, int> definedOn;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Counts from 1 and includes blank and comment lines, so the number matches what a text
        // editor shows.
        const int lineNumber = int(i) + 1;
        QString why;
        const auto tokens = tokenize(lines[i], &why);
        std::optional<ButtonSpec> buttonSpec;
        if (tokens && tokens->empty()) continue;  // blank or comment
        if (tokens) buttonSpec = parseButtonLine(*tokens, &why);
        // The first definition of a name wins. Resetting the later one sends it down the error
        // path below. Names are compared case-sensitively, so Go and go are two buttons.
        if (buttonSpec && definedOn.contains(buttonSpec->name)) {
            why = QStringLiteral("button %1 is already defined on line %2").arg(buttonSpec->name).arg(definedOn[buttonSpec->name]);
            buttonSpec.reset();
        }
        if (!buttonSpec) {
            result.errors << QStringLiteral("%1:%2: %3").arg(fileName).arg(lineNumber).arg(why);
            continue;
        }
        buttonSpec->line = lineNumber;
        definedOn.insert(buttonSpec->name, lineNumber);
        result.buttons.push_back(*buttonSpec);
    }
    return result;
}

// A filled *why does not mean failure here: an unknown kind or a bad place still returns a button.
// Callers should look at the reason even when they get a value.
std::optional<ButtonSpec> parseButtonDefinition(const QString& name, const QString& definition, QString* why) {
    // The picture may itself hold commas: it is everything between the kind and the last two fields.
    const QStringList fields = definition.split(u',');
    if (fields.size() < 4) {
        *why = QStringLiteral("'%1' is not kind,picture,left,top").arg(definition);
        return std::nullopt;
    }
    ButtonSpec buttonSpec;
    buttonSpec.name = name;
    const QString kind = fields.first().trimmed();
    if (kind != u"109") *why = QStringLiteral("kind %1 is not known; drawn as a picture button (109)").arg(kind);
    // Drops the kind and the last two fields and joins the rest again: 109,a,b.png,10,20 has five
    // fields, so two are taken from index 1, giving a,b.png.
    buttonSpec.picture = fields.mid(1, fields.size() - 3).join(u',').trimmed();
    const auto left = wholeNumber(fields[fields.size() - 2]);
    const auto top = wholeNumber(fields.last());
    if (!left || !top) *why = QStringLiteral("the place in '%1' is not two whole numbers; 0 used").arg(definition);
    // Each coordinate falls back on its own, so a bad top leaves a good left in place.
    buttonSpec.left = left.value_or(0);
    buttonSpec.top = top.value_or(0);
    return buttonSpec;
}

}  // namespace termix::qt
