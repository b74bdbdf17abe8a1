// The real words a learner may say in place of a phrase word: the competitors of its near misses.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "dictionary_lookup.h"

namespace termix::speechrec {

struct NearWordLimits {
    // Dictionary words at a small phone edit distance (1 for words of one or two phones, else 2)
    // and of the same or a neighbouring length, the closest and most frequent first.
    std::size_t neighbours = 12;
    // The most frequent words whose length is within frequentLengthGap phones of the word's,
    // whatever their sound.
    std::size_t frequent = 40;
    int frequentLengthGap = 1;
    // Words of a related meaning (RelatedWords): the opposites first, then the most frequent
    // sisters. An opposite costs what a neighbour in sound does (on the benchmark it rejected
    // more near misses so and no right phrase), a sister what a frequent word does: at a
    // neighbour's cost "lot" took the place of a right "much".
    std::size_t related = 10;
};

// The words of a related meaning to one word (word_meanings.h), none of them ranked yet.
struct RelatedWords {
    std::vector<std::string> opposites;  // antonyms, the surest near misses
    std::vector<std::string> sisters;    // words of the same narrow kind
};

// The rival words a word's own stretch of audio is decoded against (the word check by spans).
struct RivalLimits {
    std::size_t vocabulary = 10000;  // candidates of a lower rank than this (or not ranked: the lesson's)
    std::size_t common = 300;        // the most frequent ones are rivals whenever about as long
    std::size_t most = 100;
};

// The phone edit distance (substitution, insertion and deletion cost 1 each) of two
// pronunciations ("T EH N", "T UW").
int phoneDistance(const std::string& a, const std::string& b);

// Chooses competitors among candidate words (each with its pronunciations); rank: a candidate's
// frequency rank (0 the most frequent; a word absent is rarer than all and never a frequent word).
class NearWordFinder {
public:
    NearWordFinder(Pronunciations candidates, std::unordered_map<std::string, int> rank);
    // Adds a candidate (a word already there keeps its pronunciations).
    void add(const std::string& word, const std::vector<std::string>& pronunciations);
    // A candidate's pronunciations as given; empty for a word that is none.
    const std::vector<std::string>& pronunciations(const std::string& word) const;
    // word's competitors: its neighbours, the closest first, then the words of a related meaning
    // among the candidates (its opposites, then sisters, only ranked ones, the most frequent
    // first), then the neighbours with only their vowels changed, then the frequent words not
    // among them. The word itself, its homophones (a candidate with one of its pronunciations)
    // and the word without its first sound are never chosen.
    struct Choice {
        std::vector<std::string> words;
        std::size_t neighbours = 0;  // how many of words (the first) are neighbours, in sound or opposites
        std::size_t opposites = 0;   // how many of those (the last of them) are opposites
        std::vector<std::string> oppositeWords() const {
            return {words.begin() + std::ptrdiff_t(neighbours - opposites), words.begin() + std::ptrdiff_t(neighbours)};
        }
        // Rivals for the word's own stretch of audio (rivals()); may share words with words.
        std::vector<std::string> rivals;
        // The words of a related meaning among words, as chosen.
        std::vector<std::string> related;
    };
    Choice find(const std::string& word, const std::vector<std::string>& pronunciations,
                const NearWordLimits& limits = {}, const RelatedWords& related = {}) const;

    // word's rivals: a candidate within one phone of its length that is among the common most
    // frequent or a few phones away (one for words of up to three phones, two up to six, else
    // three); the near ones first, each group the most frequent first; never a homophone. The
    // words of a related meaning chosen as competitors (Choice::related) come before all of
    // them, whatever their sound ("close" for "open").
    std::vector<std::string> rivals(const std::string& word, const std::vector<std::string>& pronunciations,
                                    const RivalLimits& limits = {}, const std::vector<std::string>& related = {}) const;

private:
    using Phones = std::vector<unsigned char>;
    Phones phones(const std::string& pronunciation) const;
    struct Entry {
        std::string word;
        int rank;
        std::vector<Phones> pronunciations;
    };
    std::vector<Entry> m_entries;  // the most frequent first
    std::unordered_map<std::string, int> m_rank;
    std::unordered_map<std::string, std::vector<std::string>> m_text;  // word -> its pronunciations
    mutable std::unordered_map<std::string, unsigned char> m_phoneIds;
    mutable std::vector<bool> m_vowels;  // by phone id
};

}  // namespace termix::speechrec
