// Choosing near-miss competitor words by phone edit distance and word frequency.
#include "near_words.h"

#include <algorithm>
#include <climits>
#include <sstream>
#include <string_view>
#include <tuple>

namespace termix::speechrec {

namespace {

// Picks, from a dictionary held as strings of phone ids, the words that compete with a given one.
// Pronunciation text is split into phones, mapped to one-byte ids and compared by edit distance.
// The candidate list stays sorted by rank and then spelling from construction on, and both
// searches rely on it: a scan from the front meets the most frequent words first. find builds a
// layered list whose order carries meaning, since its counts mark off the leading layers; rivals
// builds a flatter one that starts with the related words passed in.
template <class Seq>
int distance(const Seq& a, const Seq& b) {
    int row[64];
    // The row has 64 cells, one of them for the empty prefix, so at most the first 63 items of b
    // are compared.
    const std::size_t n = std::min<std::size_t>(b.size(), 63);
    for (std::size_t j = 0; j <= n; ++j) row[j] = int(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (std::size_t j = 1; j <= n; ++j) {
            const int up = row[j];
            // One row serves for the whole table: here row[j] still holds the previous row's cost,
            // row[j - 1] already the current row's, and diagonal the previous row's cost at j - 1,
            // saved before it was overwritten. "T EH N" against "T UW" gives 2: one substitution
            // and one deletion.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[n];
}

std::vector<std::string> split(const std::string& pronunciation) {
    std::istringstream in(pronunciation);
    std::vector<std::string> phones;
    for (std::string p; in >> p;) phones.push_back(std::move(p));
    return phones;
}

}  // namespace

int phoneDistance(const std::string& a, const std::string& b) { return distance(split(a), split(b)); }

// Ids are handed out in order of first sight, and m_vowels gains its flag at the same moment so
// that an id can index it (for up to 256 distinct phones). Although const, this can grow both
// tables, for a query word too, so simultaneous calls on one finder need a lock outside.
NearWordFinder::Phones NearWordFinder::phones(const std::string& pronunciation) const {
    Phones out;
    for (const auto& p : split(pronunciation)) {
        auto [it, added] = m_phoneIds.try_emplace(p, static_cast<unsigned char>(m_phoneIds.size() & 0xff));
        // The first letter decides: ER and OW count as vowels, T and N do not.
        if (added) m_vowels.push_back(!p.empty() && std::string_view("AEIOU").find(p[0]) != std::string_view::npos);
        out.push_back(it->second);
    }
    return out;
}

NearWordFinder::NearWordFinder(Pronunciations candidates, std::unordered_map<std::string, int> rank)
    : m_rank(std::move(rank)) {
    m_entries.reserve(candidates.size());
    for (auto& [word, pronunciations] : candidates) {
        const auto r = m_rank.find(word);
        Entry e{word, r == m_rank.end() ? INT_MAX : r->second, {}};
        for (const auto& p : pronunciations) e.pronunciations.push_back(phones(p));
        m_entries.push_back(std::move(e));
        // Moves the pronunciations away, so it has to follow the loop that reads them.
        m_text.emplace(word, std::move(pronunciations));
    }
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return std::tie(a.rank, a.word) < std::tie(b.rank, b.word); });
}

void NearWordFinder::add(const std::string& word, const std::vector<std::string>& pronunciations) {
    const auto r = m_rank.find(word);
    Entry e{word, r == m_rank.end() ? INT_MAX : r->second, {}};
    // m_rank does not change after construction, so a word added twice gets the same sort key and
    // the search lands on its existing entry.
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), e,
                               [](const Entry& a, const Entry& b) { return std::tie(a.rank, a.word) < std::tie(b.rank, b.word); });
    if (at != m_entries.end() && at->word == word) return;
    if (!m_text.emplace(word, pronunciations).second) return;  // ranked alike, found elsewhere
    for (const auto& p : pronunciations) e.pronunciations.push_back(phones(p));
    m_entries.insert(at, std::move(e));
}

const std::vector<std::string>& NearWordFinder::pronunciations(const std::string& word) const {
    static const std::vector<std::string> none;
    const auto it = m_text.find(word);
    return it == m_text.end() ? none : it->second;
}

NearWordFinder::Choice NearWordFinder::find(const std::string& word, const std::vector<std::string>& pronunciations,
                                            const NearWordLimits& limits, const RelatedWords& related) const {
    std::vector<Phones> own;
    for (const auto& p : pronunciations) own.push_back(phones(p));
    if (own.empty()) return {};
    std::size_t shortest = SIZE_MAX;
    for (const auto& p : own) shortest = std::min(shortest, p.size());
    // The shortest pronunciation sets the reach: "T UW" allows one changed phone, "T EH N" two.
    // With two changes a two-phone word would match any other of its length.
    const int reach = shortest <= 2 ? 1 : 2;
    struct Near {
        int distance, rank;
        const std::string* word;
        bool vowelsOnly;
    };
    // Of the same length and consonants, only vowels changed ("tone" for "turn").
    const auto vowelsOnly = [&](const Phones& a, const Phones& b) {
        if (a.size() != b.size() || a == b) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && !(m_vowels[a[i]] && m_vowels[b[i]])) return false;
        return true;
    };
    std::vector<Near> neighbours;
    std::vector<const std::string*> frequent;
    for (const auto& e : m_entries) {
        if (e.word == word) continue;
        int best = INT_MAX, lengthGap = INT_MAX;
        bool headless = false, vowels = false;
        for (const auto& theirs : e.pronunciations)
            for (const auto& mine : own) {
                const int gap = std::abs(int(theirs.size()) - int(mine.size()));
                lengthGap = std::min(lengthGap, gap);
                // The distance is at least the length gap, so pairs further apart are not worth
                // computing; best then stays INT_MAX and fails the reach test below.
                if (gap <= 2) best = std::min(best, distance(mine, theirs));
                headless = headless || (mine.size() > 1 && std::equal(mine.begin() + 1, mine.end(), theirs.begin(), theirs.end()));
                vowels = vowels || vowelsOnly(mine, theirs);
            }
        if (best == 0 || lengthGap > 2) continue;  // a homophone, or no competitor for this length
        // Never the word without its first sound ("aunt" for "can't", "on" for "john"): after
        // another word the decoder hides that sound in the end of the one before, so such a word
        // fits a right take as well as the word, and no learner says it for the word.
        if (headless) continue;
        // Entries come in rank order, so the first that fit are the most frequent. A word may
        // enter both this list and neighbours; the repeat is dropped at the end and no other word
        // fills its place.
        if (e.rank != INT_MAX && frequent.size() < limits.frequent && lengthGap <= limits.frequentLengthGap)
            frequent.push_back(&e.word);
        if (lengthGap <= 1 && best <= reach) neighbours.push_back({best, e.rank, &e.word, vowels});
    }
    // Unranked words tie at INT_MAX, and the stable sort leaves them in the spelling order of
    // m_entries.
    std::stable_sort(neighbours.begin(), neighbours.end(),
                     [](const Near& a, const Near& b) { return std::tie(a.distance, a.rank) < std::tie(b.distance, b.rank); });
    Choice out;
    // An opposite that also sounds alike ("can" for "can't") is chosen as the opposite it is.
    const auto isOpposite = [&](const std::string& w) {
        return std::find(related.opposites.begin(), related.opposites.end(), w) != related.opposites.end();
    };
    // A neighbour with only its vowels changed ("tone" for "turn", "walk" for "work", "cuts" for
    // "cats") is chosen as one, but costs what a frequent word of another sound does: vowels are
    // what an accent moves most, and the model's are American.
    std::vector<std::string> vowelChanges;
    // Both lists share one limit, while a skipped opposite uses up no place.
    for (std::size_t i = 0; i < neighbours.size() && out.words.size() + vowelChanges.size() < limits.neighbours; ++i)
        if (!isOpposite(*neighbours[i].word)) (neighbours[i].vowelsOnly ? vowelChanges : out.words).push_back(*neighbours[i].word);
    out.neighbours = out.words.size();
    const auto chosen = [&](const std::string& w) {
        return std::find(out.words.begin(), out.words.end(), w) != out.words.end() ||
               std::find(vowelChanges.begin(), vowelChanges.end(), w) != vowelChanges.end();
    };
    const auto homophone = [&](const std::string& w) {
        for (const auto& theirs : this->pronunciations(w))
            for (const auto& mine : own)
                if (phones(theirs) == mine) return true;
        return false;
    };
    std::vector<const std::string*> meaning;
    for (const auto& w : related.opposites)
        if (m_text.count(w)) meaning.push_back(&w);
    std::vector<std::pair<int, const std::string*>> sisters;
    // Sisters need a rank as well as an entry, because rank alone orders them; opposites need only
    // the entry and keep the order given.
    for (const auto& w : related.sisters)
        if (const auto r = m_rank.find(w); r != m_rank.end() && m_text.count(w)) sisters.emplace_back(r->second, &w);
    std::stable_sort(sisters.begin(), sisters.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rank, w] : sisters) meaning.push_back(w);
    std::size_t taken = 0;
    const std::size_t opposites = meaning.size() - sisters.size();
    for (std::size_t i = 0; i < meaning.size(); ++i) {
        const std::string* w = meaning[i];
        if (taken >= limits.related) break;
        if (*w == word || chosen(*w) || homophone(*w)) continue;
        out.words.push_back(*w);
        out.related.push_back(*w);
        ++taken;
        // Opposites precede sisters in meaning, so words holds only neighbours and opposites up to
        // here and the count still describes a prefix. With 5 neighbours, 1 opposite and 2
        // sisters, neighbours ends at 6 and opposites at 1, and oppositeWords() returns the word
        // at index 5.
        if (i < opposites) {
            out.neighbours = out.words.size();
            ++out.opposites;
        }
    }
    // Appended after the count is settled, so these fall outside the neighbours prefix.
    for (const auto& w : vowelChanges) out.words.push_back(w);
    for (const std::string* w : frequent)
        if (std::find(out.words.begin(), out.words.end(), *w) == out.words.end()) out.words.push_back(*w);
    return out;
}

std::vector<std::string> NearWordFinder::rivals(const std::string& word, const std::vector<std::string>& pronunciations,
                                                const RivalLimits& limits, const std::vector<std::string>& related) const {
    std::vector<Phones> own;
    for (const auto& p : pronunciations) own.push_back(phones(p));
    std::vector<std::string> near = related, common;
    const auto chosen = [&](const std::string& w) { return std::find(related.begin(), related.end(), w) != related.end(); };
    for (const auto& e : m_entries) {
        if (e.word == word) continue;
        const bool ranked = e.rank != INT_MAX;
        // Not a break: the unranked words sort behind the ranked ones and must still be reached.
        if (ranked && std::size_t(e.rank) >= limits.vocabulary) continue;
        bool same = false, isNear = false, aboutAsLong = false;
        for (const auto& mine : own)
            for (const auto& theirs : e.pronunciations) {
                if (std::abs(int(theirs.size()) - int(mine.size())) > 1) continue;
                aboutAsLong = true;
                const int d = distance(mine, theirs);
                // A mine of 3 phones allows 1 change, of 6 allows 2, of 7 allows 3.
                const int reach = mine.size() <= 3 ? 1 : mine.size() <= 6 ? 2 : 3;
                same = same || d == 0;
                isNear = isNear || d <= reach;
            }
        // Checked after all pairs, so one shared pronunciation rules a word out even if another
        // pair made it near.
        if (same || chosen(e.word)) continue;
        if (isNear) near.push_back(e.word);
        else if (aboutAsLong && ranked && std::size_t(e.rank) < limits.common) common.push_back(e.word);
    }
    near.insert(near.end(), common.begin(), common.end());
    // The cut takes from the end, so common words go first: 3 related, 60 near and 80 common words
    // leave 37 of the common ones at a limit of 100.
    if (near.size() > limits.most) near.resize(limits.most);
    return near;
}

}  // namespace termix::speechrec
