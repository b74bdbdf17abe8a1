// The panel's label font numbers mapped to installed faces: metric-compatible ones first.
#include "rose/label_fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <array>
#include <initializer_list>

namespace termix::qt {

namespace {

using Candidates = std::initializer_list<const char*>;

const Candidates kSans = {"Liberation Sans", "Arimo", "DejaVu Sans", "Noto Sans", "FreeSans"};
const Candidates kMono = {"Liberation Mono", "Cousine", "DejaVu Sans Mono", "Noto Sans Mono", "FreeMono"};
const Candidates kSerif = {"Liberation Serif", "Tinos", "DejaVu Serif", "Noto Serif", "FreeSerif"};
// Faces with the arrows, check marks and pictographs the symbol fonts were used for.
const Candidates kSymbol = {"OpenSymbol", "Noto Sans Symbols", "Noto Sans Symbols2", "Symbola", "DejaVu Sans"};

// Index = font number - 1: arial, courier, courier new, fixedsys, marlett, modern, ms sans serif,
// ms serif, small fonts, symbol, system, terminal, times new roman, wingdings.
const std::array<const Candidates*, 14> kFaces = {&kSans, &kMono,  &kMono,  &kMono, &kSymbol, &kSans,  &kSans,
                                                   &kSerif, &kSans, &kSymbol, &kSans, &kMono, &kSerif, &kSymbol};

QString firstInstalled(const Candidates& candidates) {
    const QStringList installed = QFontDatabase::families();
    for (const char* name : candidates)
        if (installed.contains(QLatin1String(name), Qt::CaseInsensitive)) return QLatin1String(name);
    return QLatin1String(*candidates.begin());  // let the font matcher find the nearest
}

}  // namespace

QString labelFontFamily(int number) {
    if (number < 1 || number > int(kFaces.size())) number = 1;
    return firstInstalled(*kFaces[std::size_t(number - 1)]);
}

QFont labelFont(int number, int pointSize, bool bold, bool italic) {
    QFont font(labelFontFamily(number));
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    font.setBold(bold);
    font.setItalic(italic);
    if (number == 4 || number == 11) font.setBold(true);  // fixedsys and system are heavy faces
    return font;
}

}  // namespace termix::qt
