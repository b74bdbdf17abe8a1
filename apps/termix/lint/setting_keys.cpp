// Every key of settings.txt the tool reads.
#include "lint/setting_keys.h"

#include <QRegularExpression>

namespace termix::host {

namespace {
using K = ValueKind;

// One call adds four separate keys, for "nav" these are nav.left, nav.top, nav.width and
// nav.height. They share the fallback text, which says what applies when the key is not set.
void placement(std::vector<SettingKey>& keys, const QString& prefix, const QString& fallback) {
    for (const char* p : {"left", "top", "width", "height"}) keys.push_back({prefix + QLatin1Char('.') + QLatin1String(p), K::Whole, fallback});
}

// The order of the entries is the order in which settingKeys and knownKeyNames hand them out, so
// missing required keys are reported in it too. An entry without the fourth value is optional.
std::vector<SettingKey> buildKeys() {
    const QString designed = QStringLiteral("as designed");
    const QString unchanged = QStringLiteral("unchanged");
    std::vector<SettingKey> k = {
        {"WIDTH", K::WindowSize, designed},
        {"HEIGHT", K::WindowSize, designed},
        {"PICTURE", K::Picture, QStringLiteral("no picture")},
        {"BACKCOLOR", K::WindowColour, designed},
    };
    placement(k, QStringLiteral("toolbar"), designed);
    // The final true makes the key required: checkSettings reports an error when it is missing or
    // empty. The bare name is a key of its own beside toolbar.left and the others, since names are
    // compared whole.
    k.push_back({"toolbar", K::PanelScript, QStringLiteral("none: the settings stop loading"), true});
    // These three values name a page of the host, so checkValue looks for a page and not for a
    // file in the lesson's folders.
    k.push_back({"help", K::ToolId, QStringLiteral("button as the script made it")});
    k.push_back({"culturetip", K::ToolId, QStringLiteral("button as the script made it")});
    k.push_back({"learningstrategy", K::ToolId, QStringLiteral("button as the script made it")});
    placement(k, QStringLiteral("nav"), designed);
    // Together with toolbar this is the only required key in the tables.
    k.push_back({"nav", K::PanelScript, QStringLiteral("none: the settings stop loading"), true});
    k.push_back({"hotcursor", K::Cursor, QStringLiteral("the normal pointer")});
    // The mixed case of some names is harmless for finding them, because findSettingKey ignores
    // case. It does matter for display: knownKeyNames passes the spelling on as it stands here.
    const std::vector<SettingKey> list = {
        {"rivetlist.left", K::Whole, designed},          {"rivetlist.leftmargin", K::Whole, "0"},
        {"rivetlist.top", K::Whole, designed},           {"rivetlist.topmargin", K::Whole, "0"},
        {"rivetlist.width", K::Whole, designed},         {"rivetlist.height", K::Whole, designed},
        {"rivetlist.hasvscrollbar", K::Switch, designed}, {"rivetlist.CTsymbol", K::Symbol, QStringLiteral("none")},
        {"rivetlist.fontname", K::Text, QStringLiteral("the system font")},
        {"rivetlist.fontsize", K::Whole, QStringLiteral("the system size")},
        {"rivetlist.fontbold", K::Switch, "false"},      {"rivetlist.texthilite", K::Colour, "rgb(0,0,0)"},
        {"rivetsent.left", K::Whole, designed},          {"rivetsent.top", K::Whole, designed},
        {"rivetsent.width", K::Whole, designed},         {"rivetsent.height", K::Whole, designed},
        {"rivetsent.hasvscrollbar", K::Switch, designed}, {"rivetsent.fontname", K::Text, "Times New Roman"},
        {"rivetsent.fontsize", K::Whole, "11"},          {"rivetSentSearchChar1", K::Text, QStringLiteral("none")},
        {"rivetSentSearchChar2", K::Text, QStringLiteral("none")}, {"rivetSentReplaceChar1", K::Text, QStringLiteral("none")},
        {"rivetSentReplaceChar2", K::Text, QStringLiteral("none")}, {"rivetSentSeparatorChar", K::Text, QStringLiteral("none")},
        {"rivetsentseparatorfont", K::Text, "Times New Roman"}, {"rivetsentseparatorfontsize", K::Whole, "11"},
    };
    k.insert(k.end(), list.begin(), list.end());
    placement(k, QStringLiteral("pictrans"), designed);
    k.push_back({"pictrans.picture", K::Picture, QStringLiteral("no picture")});
    k.push_back({"pictrans.visible", K::Switch, designed});
    // lbltransheading and lbltrans begin alike, but no lookup goes by prefix, so their keys do not
    // mix.
    placement(k, QStringLiteral("lbltransheading"), designed);
    k.push_back({"lbltransheading.fontname", K::Text, designed});
    k.push_back({"lbltransheading.fontsize", K::Whole, designed});
    k.push_back({"lbltransheading.fontbold", K::Switch, designed});
    k.push_back({"lbltransheading.caption", K::Text, designed});
    k.push_back({"lbltransheading.visible", K::Switch, designed});
    placement(k, QStringLiteral("lbltrans"), designed);
    k.push_back({"lbltrans.visible", K::Switch, designed});
    placement(k, QStringLiteral("srinterface"), designed);
    // The kind decides which numbers pass: the timeouts are Decimal so that fractions such as 0.5
    // are accepted, while the threshold is Long and may exceed the 16-bit range of Whole.
    const std::vector<SettingKey> speech = {
        {"srinterface.visible", K::Switch, designed},      {"srinterface.micswitchTT", K::Text, designed},
        {"srinterface.playbackTT", K::Text, designed},      {"srinterface.srswitchbutTT", K::Text, designed},
        {"srinterface.showtooltip", K::Switch, designed},   {"srinterface.tooltiptime", K::Whole, designed},
        {"srinterface.tooltipfontsize", K::Whole, designed}, {"srinterface.tooltipfontbold", K::Switch, designed},
        {"srinterface.tooltipforecolor", K::Colour, designed}, {"srinterface.tooltipshadowcolor", K::Colour, designed},
        {"srinterface.tooltipbackcolor", K::Colour, designed}, {"srinterface.srfeedbackfontname", K::Text, designed},
        {"srinterface.srfeedbackfontsize", K::Whole, designed}, {"srinterface.srfeedbackfontbold", K::Switch, designed},
        {"srinterface.srfeedbackforecolor", K::Colour, designed},
        {"srlang", K::Text, QStringLiteral("none")},        {"srmode", K::Switch, "false"},
        {"srvocabfile", K::PhraseList, QStringLiteral("none: nothing to recognise")},
        {"sr.rejectionthreshold", K::Long, "2"},            {"sr.absolutetimeout", K::Decimal, "30"},
        {"sr.relativetimeout", K::Decimal, "20"},           {"sr.utterancetimeout", K::Decimal, "2"},
        {"sr.partialphrasetimeout", K::Decimal, "0.5"},     {"sr.outputfilelevel", K::Decimal, "-15"},
        {"sr.firerecogupdate", K::Switch, unchanged},
        {"rightwav", K::Sound, QStringLiteral("no sound")}, {"wrongwav", K::Sound, QStringLiteral("no sound")},
        {"ToolTipFontSize", K::PanelTipSize, designed},     {"ToolTipForecolor", K::Colour, designed},
        {"ToolTipShadowcolor", K::Colour, designed},        {"tooltipbackcolor", K::Colour, designed},
        {"tooltiptime", K::Whole, designed},                {"showtooltip", K::Switch, designed},
    };
    k.insert(k.end(), speech.begin(), speech.end());
    // Each button gets the same five keys. checkButtons holds its own copy of these names, so a
    // button added here must be added there too, or its keys without a picture go unreported.
    for (const char* b : {"btnPlayList1", "btnPlayList2", "btnPlayList3", "btnStopList", "btnTransOn", "btnTransOff", "btnPrint"}) {
        const QString n = QLatin1String(b);
        // The picture decides whether the other four keys of the button have an effect, as its
        // fallback text says.
        k.push_back({n + QStringLiteral(".picture"), K::Picture, QStringLiteral("button not shown")});
        k.push_back({n + QStringLiteral(".left"), K::Whole, QStringLiteral("0")});
        k.push_back({n + QStringLiteral(".top"), K::Whole, QStringLiteral("0")});
        k.push_back({n + QStringLiteral(".tooltip"), K::Text, QStringLiteral("none")});
        k.push_back({n + QStringLiteral(".enabled"), K::Switch, QStringLiteral("true")});
    }
    return k;
}

const QRegularExpression& labelPattern() {
    // The first group is the number and the second the ending: label(3).caption gives "3" and
    // "caption". The anchors demand the whole key, so label().left, label(-1).left and
    // label(3).font.size do not match.
    static const QRegularExpression re(QStringLiteral("^label\\((\\d+)\\)\\.(\\w+)$"), QRegularExpression::CaseInsensitiveOption);
    return re;
}
}  // namespace

// The table is built on the first call and lives until the program ends, so references to it and
// its entries stay valid.
const std::vector<SettingKey>& settingKeys() {
    static const std::vector<SettingKey> keys = buildKeys();
    return keys;
}

// One entry stands for that key of every label. The "(N)" is a placeholder that findSettingKey and
// knownKeyNames rely on, so it must be written exactly so in each name.
const std::vector<SettingKey>& labelKeys() {
    static const std::vector<SettingKey> keys = {
        {"label(N).caption", K::Caption, QStringLiteral("none: the labels end")},
        {"label(N).left", K::Whole, "0"},
        {"label(N).top", K::Whole, "0"},
        {"label(N).fontname", K::PanelFont, "arial"},
        {"label(N).fontsize", K::Whole, "8"},
        {"label(N).fontbold", K::Switch, "false"},
        {"label(N).fontitalic", K::Switch, "false"},
        {"label(N).forecolor", K::Colour, "rgb(255,0,0)"},
    };
    return keys;
}

// The ending is not checked against the table: label(4).colour yields 4 although no such key
// exists. checkLabels therefore counts misspelt keys of an undrawn label as well.
std::optional<int> labelNumber(const QString& key) {
    const auto m = labelPattern().match(key);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    // The pattern admits digits alone, so the conversion can fail only for a number too large for
    // an int, such as 99999999999. Such a key then counts as no label at all.
    const int n = m.captured(1).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The fixed names are tried first, then the label pattern. The result is a copy of the table
// entry, and nothing comes back for an unknown key.
std::optional<SettingKey> findSettingKey(const QString& key) {
    for (const SettingKey& k : settingKeys())
        if (k.name.compare(key, Qt::CaseInsensitive) == 0) return k;
    const auto m = labelPattern().match(key);
    // A key of the right form but with an oversized number is unknown too, which keeps this in
    // step with labelNumber.
    if (!m.hasMatch() || !labelNumber(key)) return std::nullopt;
    // The number is swapped for the placeholder so that one table serves all labels:
    // LABEL(7).FontSize becomes label(N).FontSize and matches label(N).fontsize. The entry
    // returned still says "(N)", so messages should show the key as the author wrote it.
    const QString ending = QStringLiteral("label(N).") + m.captured(2);
    for (const SettingKey& k : labelKeys())
        if (k.name.compare(ending, Qt::CaseInsensitive) == 0) return k;
    return std::nullopt;
}

// These are the candidates for suggestions. Label names appear with number 0, for example
// label(0).caption, and checkSettings replaces exactly that "(0)" with the number of the misspelt
// key.
QStringList knownKeyNames() {
    QStringList names;
    for (const SettingKey& k : settingKeys()) names << k.name;
    // The name is copied because replace changes the string it is called on, and the table is
    // constant.
    for (const SettingKey& k : labelKeys()) names << QString(k.name).replace(QStringLiteral("(N)"), QStringLiteral("(0)"));
    return names;
}

// The phrases are set inside longer messages, mostly in brackets, so they have neither a capital
// at the start nor a full stop. With no default branch, a compiler can warn when a new kind is
// left out.
QString kindSyntax(ValueKind kind) {
    switch (kind) {
    case K::Text: return QStringLiteral("text");
    // These bounds are those of a 16-bit number; a key that needs more room has to be Long or
    // Decimal.
    case K::Whole: return QStringLiteral("a whole number from -32768 to 32767");
    case K::Long: return QStringLiteral("a whole number (32 bits)");
    case K::Decimal: return QStringLiteral("a number");
    case K::Switch: return QStringLiteral("true, false or a number (0 is false)");
    case K::Colour: return QStringLiteral("rgb(red,green,blue), each 0 to 255");
    // The byte order is spelt out because it is the reverse of the one in rgb(), and
    // asWindowColour writes its suggestion in the same order.
    case K::WindowColour: return QStringLiteral("a number &H00BBGGRR (blue, green, red) or decimal");
    case K::WindowSize: return QStringLiteral("a number of pixels");
    case K::Symbol: return QStringLiteral("exactly one character");
    case K::PanelFont: return QStringLiteral("a panel font name");
    case K::Caption: return QStringLiteral("text between two quote characters");
    case K::Picture: return QStringLiteral("a picture file in tool/ (BMP, PNG, JPEG)");
    case K::Cursor: return QStringLiteral("a cursor file in tool/ (.cur)");
    case K::Sound: return QStringLiteral("a sound file in audio/ (WAV)");
    case K::PanelScript: return QStringLiteral("a panel script in interface/");
    case K::PhraseList: return QStringLiteral("a phrase list in speech/");
    case K::ToolId: return QStringLiteral("a tool ID (the page host/ID.html)");
    case K::PanelTipSize: return QStringLiteral("a whole number");
    }
    // This is reached only with a value that matches no case above, and gives an empty text.
    return {};
}

}  // namespace termix::host
