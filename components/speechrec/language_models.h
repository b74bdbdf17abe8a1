// Finds the acoustic model and pronunciation dictionary for a language tag.
#pragma once

#include <optional>
#include <string>

namespace termix::speechrec {

struct ModelPaths {
    std::string acousticModel;  // folder holding mdef, means, ...
    std::string dictionary;     // pronunciation dictionary file
    // A list of the language's given names and its spelling word list, whose names (those that
    // are no words too) are no competitors (proper_names.h); empty: none.
    std::string names;
    std::string wordList;
    // A WordNet database of the language (the folder of its index.noun, data.noun, ...), whose
    // words of a related meaning are near-miss competitors (word_meanings.h); empty: none.
    std::string wordNet;
    // A speaker-adaptive transform of the model's means (PocketSphinx's MLLR file, made for this
    // model) that every decoder applies; empty: none. Only the benchmark sets it, to measure what
    // adapting to a voice would gain.
    std::string speakerTransform;
    // Adapt the model to the voice from the takes judged right (speaker_adaptation.h).
    bool learnVoice = true;
    bool operator==(const ModelPaths&) const = default;
};

// Language tags match without regard to case and with '_' as '-'. TERMIX_SR_MODELS, when set,
// is a folder of <lang>/ model folders and is searched first (full tag, then its primary
// subtag); "en" and "en-us" also find the system's en-us model. A <lang>/ folder's names and word
// list are its files "names" and "words", its WordNet its folder "wordnet"; the system model's are
// the system's. nullopt: no model.
std::optional<ModelPaths> findModel(const std::string& language);

// The language preloaded when a control is created.
inline constexpr const char* kDefaultLanguage = "en-us";

}  // namespace termix::speechrec
