// Finds the acoustic model and pronunciation dictionary for a language tag.
#pragma once

#include <optional>
#include <string>

namespace termix::speechrec {

struct ModelPaths {
    std::string acousticModel;  // folder holding mdef, means, ...
    std::string dictionary;     // pronunciation dictionary file
    bool operator==(const ModelPaths&) const = default;
};

// Language tags match without regard to case and with '_' as '-'. TERMIX_SR_MODELS, when set,
// is a folder of <lang>/ model folders and is searched first (full tag, then its primary
// subtag); "en" and "en-us" also find the system's en-us model. nullopt: no model.
std::optional<ModelPaths> findModel(const std::string& language);

// The language preloaded when a control is created.
inline constexpr const char* kDefaultLanguage = "en-us";

}  // namespace termix::speechrec
