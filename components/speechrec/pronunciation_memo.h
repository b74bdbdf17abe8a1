// The pronunciations a dictionary gave before, kept in the user's cache folder: a lesson asks for
// the same few dozen words at every start, and one pass over the 3 MB dictionary was the largest
// single cost of showing the first item. The memo belongs to one dictionary file and is dropped
// when that file changes (path, size or modification time). The memo holds every word of every lesson
// opened with the dictionary, so it is not parsed at the start: its lines are sorted by word and a
// look-up searches them, so that opening a lesson costs what its own words do.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary_lookup.h"

namespace termix::speechrec {

class PronunciationMemo {
public:
    // Reads the memo of the dictionary, if there is one for it as it is now; never fails (a missing,
    // stale or damaged memo is an empty one). TERMIX_PRONUNCIATION_MEMO=0 keeps no memo.
    explicit PronunciationMemo(std::string dictionaryPath);
    PronunciationMemo(const PronunciationMemo&) = delete;
    PronunciationMemo& operator=(const PronunciationMemo&) = delete;

    // As lookUpPronunciations: the memo answers for the words it holds (found or not), one pass over
    // the dictionary for the others, whose answers the memo then keeps. nullopt: the dictionary
    // cannot be read.
    std::optional<Pronunciations> lookUp(const std::vector<std::string>& words);

    // The memo file of a dictionary ("" when the user has no cache folder).
    static std::string fileFor(const std::string& dictionaryPath);

private:
    // The memo file's answer for a word: nullopt when the file does not hold it.
    std::optional<std::vector<std::string>> fromFile(std::string_view word) const;
    void save() const;

    std::mutex m_mutex;
    std::string m_dictionary;
    std::string m_identity;  // the dictionary's size and modification time when the memo was read
    std::string m_file;
    std::string m_text;                      // the memo file's word lines as read, sorted by word
    std::vector<std::uint32_t> m_lineStarts;  // where each of them starts in m_text
    std::map<std::string, std::vector<std::string>> m_known;  // looked up since: an empty list, the dictionary lacks the word
};

}  // namespace termix::speechrec
