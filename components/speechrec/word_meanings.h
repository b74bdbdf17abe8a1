// Words of a related meaning, from a WordNet database (Princeton's file format, as Debian's
// wordnet-base installs it): the near misses a learner makes by meaning rather than by sound,
// "right" for "left", "close" for "open", "ten" for "two", "tea" for "coffee".
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "near_words.h"

namespace termix::speechrec {

struct MeaningLimits {
    // Only a word's most common senses in each part of speech: the rare ones bring words no
    // learner confuses with it ("John" the toilet, "nice" the city).
    std::size_t senses = 2;
    // Words under the same kind ("tea" and "milk" under "beverage") only when the kind is narrow:
    // under "time period" or "act" every other noun would be a sister.
    std::size_t maxSisters = 100;
};

// Reads the database's index and data files by seeking (no file is read whole: the data of
// nouns is 15 MB); a line longer than kMaxLineBytes ends the look-up of that line. Used by one
// thread at a time.
class WordMeanings {
public:
    static constexpr std::size_t kMaxLineBytes = 256u << 10;
    // folder: the one that holds index.noun, data.noun, ...; empty or without them: no words.
    explicit WordMeanings(const std::string& folder);
    bool available() const { return m_available; }
    // The related words of one word, in lower case, without the word itself; words of one part
    // only (no "ice_tea"); the sisters in the database's order. Inflected words are looked up by
    // their base form and the related words given the same ending ("cats": "dogs"); whether such
    // a form is a real word is the caller's to know.
    RelatedWords related(std::string_view word, const MeaningLimits& limits = {});

private:
    struct Pointer {
        std::string symbol;
        std::uint64_t offset;
        int part;                // index into m_parts
        int source, target;      // word numbers (1-based) of a lexical pointer; 0: the whole synset
    };
    struct Synset {
        char type = 0;           // n, v, a, s (an adjective satellite), r
        std::vector<std::string> words;  // lower case, markers such as "(a)" dropped
        std::vector<Pointer> pointers;
    };
    struct Part {
        std::ifstream index, data;
        std::uint64_t indexSize = 0;
    };
    std::vector<std::uint64_t> senses(int part, const std::string& lemma);
    bool read(int part, std::uint64_t offset, Synset& out);
    void relatedOfBase(const std::string& base, const std::string& ending, const MeaningLimits& limits,
                       RelatedWords& out);

    Part m_parts[4];  // noun, verb, adjective, adverb
    bool m_available = false;
};

}  // namespace termix::speechrec
