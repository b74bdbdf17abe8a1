// modTermix: the module-wide state shared by the tool object and its window: the folders and
// recogniser settings written by Init, and the lesson in memory written by Startup.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace termix {

// One study item; positions in ListText count from 0, ranges inclusive.
struct StudyItem {
    std::u16string AudioFile;
    std::u16string Phrase;
    std::u16string Translation;
    std::string ExampleRtf;  // 8-bit rich text exactly as the library returned it
    int16_t TextStart = 0;
    int16_t TextEnd = 0;
    int16_t LastLine = 0;
    std::u16string CultureTip;
};

// One link of the item list: a word run or a separator run of one item's text.
struct ListLink {
    int16_t LinkStart = 0;
    int16_t LinkEnd = 0;  // LinkStart - 1 for an empty run
    int16_t ItemIndex = 0;
    bool IsWord = false;
};

// LinkList: links by identifier, from 1. Reading an identifier outside 1..count fails (subscript, 9).
class LinkTable {
public:
    void clear() { m_links.clear(); }
    void reserve(std::size_t n) { m_links.reserve(n); }
    // Appends a link; its identifier is the new count.
    void append(const ListLink& link) { m_links.push_back(link); }
    int32_t count() const { return static_cast<int32_t>(m_links.size()); }
    // The link with identifier k; throws Failure(9) outside 1..count.
    const ListLink& operator()(int32_t k) const;
    ListLink& operator()(int32_t k);

private:
    std::vector<ListLink> m_links;
};

struct modTermixState {
    // Folders from the host, each ending in a separator; the learner's recording file.
    std::u16string ToolFolder;
    std::u16string InterfaceFolder;
    std::u16string AudioFolder;
    std::u16string SpeechFolder;
    std::u16string TempWaveFile;

    // From the client settings.
    HCURSOR HotCursor = 0;
    std::u16string SrLanguage;
    bool SrMode = false;
    std::u16string PhraseListFile;
    std::u16string RightWav;
    std::u16string WrongWav;

    // The lesson: never fewer than one item.
    std::vector<StudyItem> ItemList = std::vector<StudyItem>(1);
    LinkTable LinkList;
    int32_t LinkCount = 0;
    std::u16string ListText;
};

// The one process-wide state; a second tool object's Init overwrites it.
modTermixState& modTermix();
// Starts afresh (tests).
void resetModTermix();

// The item at an index of modTermix().ItemList; throws Failure(9) outside 0 .. size - 1.
StudyItem& itemAt(int32_t index);

}  // namespace termix
