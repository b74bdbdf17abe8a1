// Reading rich text back: paragraphs of runs with face, size, bold and italic, and the indents.
#include "rtf/rtf_reader.h"

#include <algorithm>
#include <array>
#include <map>

namespace termix::rtf {

namespace {

// Windows-1252 0x80..0x9F; the rest of the upper half is Latin-1.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

char16_t fromCp1252(unsigned char b) {
    // Only 0x80..0x9F goes through the table, indexed from 0x80: byte 0x85 takes entry 5, 0x2026.
    // Other bytes keep their value as the code unit.
    return (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : static_cast<char16_t>(b);
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Where characters go: Text adds them to the paragraph's runs, FontTable gathers them into a face
// name, Skip drops them while braces and control words are still followed.
enum class Destination { Text, FontTable, Skip };

// What a group carries: the destination, the character look and the paragraph indents.
struct GroupState {
    Destination destination = Destination::Text;
    int32_t font = -1;  // -1: the default font
    int32_t halfPoints = 24;
    bool bold = false;
    bool italic = false;
    int32_t fallbackCount = 1;  // \uc
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;
    int32_t fontEntry = 0;  // inside the font table: the entry being named
};

// Destinations whose content is not text of the document.
constexpr std::array<std::string_view, 33> kSkippedDestinations{
    "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
    "footer", "footerl", "footerr", "footerf", "footnote", "fldinst", "listtable", "listoverridetable",
    "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "datastore", "latentstyles",
    "pgdsctbl", "mmathPr", "userprops", "revtbl", "filetbl", "nonshppict", "shpinst", "annotation", "falt"};

bool isSkippedDestination(std::string_view word) {
    return std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) != kSkippedDestinations.end();
}

// Reads the input in one forward pass. Braces save and restore m_state, control words change it or
// give characters, and text() sends each character where the current destination says. Runs gather
// in m_paragraph until endParagraph moves it to m_doc. The input is held as a view, so it must
// outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view in) : m_in(in) {}

    Document read() {
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            // Braces are tested before m_skippedDepth so that nested groups are counted even while
            // skipping. There a backslash also takes the byte after it, so an escaped brace does
            // not upset the count.
            if (c == '{') openGroup();
            else if (c == '}') closeGroup();
            else if (m_skippedDepth > 0) m_pos += (c == '\\' && m_pos < m_in.size()) ? 1 : 0;
            else if (c == '\\') controlSequence();
            else if (c == '\r' || c == '\n') continue;
            else if (c == '\t') text(u'\t');
            else textByte(static_cast<unsigned char>(c));
        }
        // Text after the last \par still becomes a paragraph, while input ending right after \par
        // gets no empty one added.
        if (m_paragraphPending) endParagraph();
        return std::move(m_doc);
    }

private:
    void openGroup() {
        m_fallbackLeft = 0;
        // Past the limit a group is counted, not saved, which bounds the stack. With 70 nested
        // braces 64 states are pushed and 6 counted; the first 6 closing braces only lower the
        // count.
        if (m_skippedDepth > 0 || m_stack.size() >= static_cast<std::size_t>(kMaxGroupDepth)) {
            ++m_skippedDepth;
            return;
        }
        // The state is copied and stays current, so the new group starts with the look, indents
        // and destination around it.
        m_stack.push_back(m_state);
        m_groupStart = true;
    }

    void closeGroup() {
        m_fallbackLeft = 0;
        m_groupStart = false;
        if (m_skippedDepth > 0) {
            --m_skippedDepth;
            return;
        }
        if (m_stack.empty()) return;  // an unmatched brace closes nothing
        // This must come before the state is restored, since the name belongs to the fontEntry of
        // the group being closed. It keeps a last name that has no ';' after it.
        if (m_state.destination == Destination::FontTable) commitFontName();
        m_state = m_stack.back();
        m_stack.pop_back();
    }

    void controlSequence() {
        if (m_pos >= m_in.size()) return;
        const char c = m_in[m_pos];
        if (!isLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            m_groupStart = false;
            return;
        }
        const std::size_t start = m_pos;
        while (m_pos < m_in.size() && isLetter(m_in[m_pos])) ++m_pos;
        // The word is cut to 32 letters but m_pos has passed all of them, so an overlong word
        // matches nothing and leaves no letters behind as text.
        const std::string_view word = m_in.substr(start, std::min<std::size_t>(m_pos - start, 32));
        bool hasParameter = false;
        int64_t parameter = 0;
        bool negative = false;
        // A minus belongs to the parameter only when a digit follows; in \b-x the word is b and
        // "-x" is text.
        if (m_pos < m_in.size() && m_in[m_pos] == '-' && m_pos + 1 < m_in.size() && isDigit(m_in[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_in.size() && isDigit(m_in[m_pos])) {
            hasParameter = true;
            // The value sticks at INT32_MAX; one more step from there still fits in 64 bits, so a
            // long row of digits cannot overflow.
            parameter = std::min<int64_t>(parameter * 10 + (m_in[m_pos] - '0'), INT32_MAX);
            ++m_pos;
        }
        if (negative) parameter = -parameter;
        // A single space ends the control word and is not text; a second one would be.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;
        // The flag is taken before it is cleared, since controlWord needs to know whether this
        // word came first in its group.
        const bool atGroupStart = m_groupStart;
        m_groupStart = false;
        controlWord(word, hasParameter, static_cast<int32_t>(parameter), atGroupStart);
    }

    void controlSymbol(char c) {
        switch (c) {
            case '\\': case '{': case '}': textByte(static_cast<unsigned char>(c)); break;
            case '~': text(u'\u00A0'); break;
            case '_': text(u'\u2011'); break;
            case '\'': hexByte(); break;
            // The mark is kept in m_state, so dropping ends when closeGroup restores the state
            // around the group.
            case '*': m_state.destination = Destination::Skip; break;
            case '\r': case '\n': controlWord("par", false, 0, false); break;
            default: break;  // \- and the rest show nothing
        }
    }

    void hexByte() {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const int h = m_pos < m_in.size() ? hexValue(m_in[m_pos]) : -1;
            // A missing or wrong digit gives no character, and a digit already read is gone: \'4g
            // yields just the g. A full pair such as \'e9 makes 14 * 16 + 9 = 233.
            if (h < 0) return;
            value = value * 16 + h;
            ++m_pos;
        }
        textByte(static_cast<unsigned char>(value));
    }

    void controlWord(std::string_view word, bool hasParameter, int32_t parameter, bool atGroupStart) {
        GroupState& s = m_state;
        // Handled before the destination is looked at, because text() does that itself and the
        // fallback count has to be set in skipped groups too.
        if (word == "u" && hasParameter) return unicode(parameter);
        m_fallbackLeft = 0;
        // This has to stand before the fonttbl test, or a font table inside a skipped group would
        // switch reading on again.
        if (s.destination == Destination::Skip) return;
        if (word == "fonttbl") {
            s.destination = Destination::FontTable;
            return;
        }
        // A destination name counts only as the first word of its group; later on the same word is
        // ignored like an unknown one.
        if (atGroupStart && isSkippedDestination(word)) {
            s.destination = Destination::Skip;
            return;
        }
        if (s.destination == Destination::FontTable) {
            if (word == "f") {
                // The name gathered so far belongs to the old number, so it is stored before
                // fontEntry changes. Words like \fnil end at the return below and leave the text's
                // look alone.
                commitFontName();
                s.fontEntry = parameter;
            }
            return;
        }
        // A switch without a number is on: \b and \b1 turn bold on, \b0 turns it off.
        const bool on = !hasParameter || parameter != 0;
        if (word == "f") s.font = parameter;
        else if (word == "deff") m_defaultFont = parameter;
        else if (word == "fs") s.halfPoints = parameter > 0 ? parameter : 24;
        else if (word == "b") s.bold = on;
        else if (word == "i") s.italic = on;
        else if (word == "plain") { s.font = -1; s.halfPoints = 24; s.bold = false; s.italic = false; }
        else if (word == "uc") s.fallbackCount = std::clamp(parameter, 0, 16);
        else if (word == "pard") { s.leftIndent = 0; s.rightIndent = 0; takeIndents(); }
        else if (word == "li") { s.leftIndent = parameter; takeIndents(); }
        else if (word == "ri") { s.rightIndent = parameter; takeIndents(); }
        else if (word == "par") { takeIndents(); endParagraph(); }
        else if (word == "line") text(u'\n');
        else if (word == "tab") text(u'\t');
        else if (word == "emdash") text(u'\u2014');
        else if (word == "endash") text(u'\u2013');
        else if (word == "bullet") text(u'\u2022');
        else if (word == "lquote") text(u'\u2018');
        else if (word == "rquote") text(u'\u2019');
        else if (word == "ldblquote") text(u'\u201C');
        else if (word == "rdblquote") text(u'\u201D');
        // every other control word changes nothing this reader keeps
    }

    // The unit, then its fallback characters are dropped.
    void unicode(int32_t parameter) {
        const int32_t unit = parameter < 0 ? parameter + 65536 : parameter;
        m_fallbackLeft = 0;
        if (unit >= 0 && unit <= 0xFFFF) text(static_cast<char16_t>(unit));
        m_fallbackLeft = m_state.fallbackCount;
    }

    void textByte(unsigned char b) { text(fromCp1252(b)); }

    // One character of text in the current destination; \uN's fallback characters are dropped here.
    void text(char16_t c) {
        m_groupStart = false;
        if (m_fallbackLeft > 0) {
            --m_fallbackLeft;
            return;
        }
        switch (m_state.destination) {
            case Destination::Skip: return;
            case Destination::FontTable:
                // ';' ends an entry. A name stops growing at 256 units, so a font table that never
                // closes cannot gather the remaining input.
                if (c == u';') commitFontName();
                else if (m_fontName.size() < 256) m_fontName += c;
                return;
            case Destination::Text: break;
        }
        appendToRun(c);
    }

    // The paragraph keeps the indents last set inside it, also when their group has closed.
    void takeIndents() {
        m_paragraph.leftIndent = m_state.leftIndent;
        m_paragraph.rightIndent = m_state.rightIndent;
        // Setting an indent is enough to make the paragraph pending, so it is kept at the end of
        // input even without text.
        m_paragraphPending = true;
    }

    void appendToRun(char16_t c) {
        takeIndents();
        // The face is looked up as each character arrives, so a font table or \deff that follows
        // the text does not change it.
        const int32_t fontNumber = m_state.font >= 0 ? m_state.font : m_defaultFont;
        const auto face = m_fonts.find(fontNumber);
        const std::u16string& font = face != m_fonts.end() ? face->second : m_noFace;
        std::vector<Run>& runs = m_paragraph.runs;
        // A run starts only when a character arrives with a different look, which keeps
        // neighbouring runs distinct; \b\b0 with nothing between starts none.
        if (runs.empty() || runs.back().font != font || runs.back().halfPoints != m_state.halfPoints ||
            runs.back().bold != m_state.bold || runs.back().italic != m_state.italic)
            runs.push_back({{}, font, m_state.halfPoints, m_state.bold, m_state.italic});
        runs.back().text += c;
    }

    void commitFontName() {
        if (!m_fontName.empty() || m_state.destination == Destination::FontTable) {
            std::u16string name = m_fontName;
            while (!name.empty() && name.back() == u' ') name.pop_back();
            while (!name.empty() && name.front() == u' ') name.erase(name.begin());
            // A blank name leaves the entry alone. This matters because the closing brace commits
            // again after ';' has already emptied m_fontName. A repeated number takes the later
            // name.
            if (!name.empty()) m_fonts[m_state.fontEntry] = name;
        }
        m_fontName.clear();
    }

    void endParagraph() {
        m_doc.paragraphs.push_back(std::move(m_paragraph));
        // The new paragraph starts with zero indents; takeIndents copies those still held in
        // m_state, so \li lasts across \par.
        m_paragraph = Paragraph();
        m_paragraphPending = false;
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_skippedDepth = 0;  // groups opened beyond the depth limit and not yet closed
    bool m_groupStart = false;
    int32_t m_fallbackLeft = 0;
    int32_t m_defaultFont = 0;
    std::map<int32_t, std::u16string> m_fonts;
    std::u16string m_fontName;
    // Gives appendToRun an empty face to refer to when the font is not in the table.
    const std::u16string m_noFace;
    Paragraph m_paragraph;
    bool m_paragraphPending = false;
    Document m_doc;
};

}  // namespace

std::u16string Paragraph::text() const {
    std::u16string t;
    for (const Run& r : runs) t += r.text;
    return t;
}

std::u16string Document::text() const {
    std::u16string t;
    for (std::size_t k = 0; k < paragraphs.size(); ++k) {
        // Line feeds stand only between paragraphs. A \line inside one is also a line feed, so the
        // joined text does not tell the two apart.
        if (k > 0) t += u'\n';
        t += paragraphs[k].text();
    }
    return t;
}

Document readRtf(std::string_view rtf) { return Reader(rtf).read(); }

}  // namespace termix::rtf
