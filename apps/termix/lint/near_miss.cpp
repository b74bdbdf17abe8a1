// The known name closest to a misspelt one.
#include "lint/near_miss.h"

#include <algorithm>
#include <vector>

namespace termix::host {

namespace {
// Edit distance with adjacent transpositions (optimal string alignment).
int distance(const QString& a, const QString& b) {
    const qsizetype n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i) d[size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j) d[0][size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int v = std::min({d[size_t(i - 1)][size_t(j)] + 1, d[size_t(i)][size_t(j - 1)] + 1,
                              d[size_t(i - 1)][size_t(j - 1)] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                v = std::min(v, d[size_t(i - 2)][size_t(j - 2)] + 1);
            d[size_t(i)][size_t(j)] = v;
        }
    return d[size_t(n)][size_t(m)];
}
}  // namespace

QString nearMiss(const QString& word, const QStringList& candidates) {
    const QString w = word.toLower();
    // One slip in a short word, two in a longer one; never more than a third of the word.
    const int allowed = std::min<int>(w.size() >= 6 ? 2 : 1, std::max<int>(1, int(w.size() / 3)));
    QString best;
    int bestDistance = allowed + 1;
    for (const QString& c : candidates) {
        const int d = distance(w, c.toLower());
        if (d == 0) return {};
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

QString didYouMean(const QString& word, const QStringList& candidates) {
    const QString near = nearMiss(word, candidates);
    return near.isEmpty() ? QString() : QStringLiteral(" (did you mean '%1'?)").arg(near);
}

}  // namespace termix::host
