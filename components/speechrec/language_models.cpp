// Model folders: TERMIX_SR_MODELS/<lang>/ first, then the system's PocketSphinx models.
#include "language_models.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace termix::speechrec {
namespace {

// Folds case and separator so that "en_US" and "EN-us" both become "en-us". The cast is needed
// because std::tolower is undefined for negative char values.
std::string normaliseTag(std::string tag) {
    for (char& c : tag) c = c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    return tag;
}

// The error_code overload turns a missing or unreadable path into an empty string instead of an
// exception.
std::string fileOrNone(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) ? path.string() : std::string();
}

std::string folderOrNone(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec) ? path.string() : std::string();
}

bool isAcousticModel(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "mdef", ec) && fs::is_regular_file(dir / "means", ec);
}

// A <lang>/ folder: the acoustic model is the folder itself or one of its subfolders; the
// dictionary is <lang>.dict or else the first *.dict (in name order) in the folder.
std::optional<ModelPaths> fromLanguageFolder(const fs::path& dir, const std::string& tag) {
    // tag must already be normalised, since it is compared below with normalised file names.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    std::optional<fs::path> acoustic;
    std::vector<fs::path> dicts, subdirs;
    if (isAcousticModel(dir)) acoustic = dir;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_directory(ec)) subdirs.push_back(entry.path());
        else if (entry.path().extension() == ".dict") dicts.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes the same folder give the same
    // model and dictionary each time.
    std::sort(subdirs.begin(), subdirs.end());
    std::sort(dicts.begin(), dicts.end());
    for (const auto& sub : subdirs)
        if (!acoustic && isAcousticModel(sub)) acoustic = sub;
    if (!acoustic || dicts.empty()) return std::nullopt;
    fs::path dict = dicts.front();
    // With tag "en-us", "en_US.dict" replaces the first dictionary; after a fallback to "en", it
    // no longer matches and the first one stays.
    for (const auto& d : dicts)
        if (normaliseTag(d.stem().string()) == tag) dict = d;
    // Only the acoustic model and a dictionary are required; the name list, word list and wordnet
    // folder become empty strings when absent.
    return ModelPaths{acoustic->string(), dict.string(), fileOrNone(dir / "names"), fileOrNone(dir / "words"),
                      folderOrNone(dir / "wordnet"), {}, true};
}

// Folder names in TERMIX_SR_MODELS match the tag without regard to case.
std::optional<ModelPaths> fromModelsFolder(const fs::path& root, const std::string& tag) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return std::nullopt;
    // The first matching folder decides: if it holds no complete model, the result is nullopt and
    // its siblings are not tried.
    for (const auto& entry : fs::directory_iterator(root, ec))
        if (entry.is_directory(ec) && normaliseTag(entry.path().filename().string()) == tag)
            return fromLanguageFolder(entry.path(), tag);
    return std::nullopt;
}

}  // namespace

std::optional<ModelPaths> findModel(const std::string& language) {
    const std::string tag = normaliseTag(language);
    if (tag.empty()) return std::nullopt;
    // Without a '-', find gives npos and substr the whole tag, so primary equals tag and the
    // second lookup below is skipped.
    const std::string primary = tag.substr(0, tag.find('-'));
    if (const char* env = std::getenv("TERMIX_SR_MODELS"); env && *env) {
        if (auto m = fromModelsFolder(env, tag)) return m;
        if (primary != tag)
            if (auto m = fromModelsFolder(env, primary)) return m;
    }
    // Other variants such as "en-gb" don't get the system's US model; they are served only from
    // TERMIX_SR_MODELS, by their own folder or "en".
    if (tag == "en" || tag == "en-us") {
        const fs::path root = TERMIX_DEFAULT_SR_MODEL_DIR "/en-us";
        if (isAcousticModel(root / "en-us") && fs::is_regular_file(root / "cmudict-en-us.dict"))
            return ModelPaths{(root / "en-us").string(), (root / "cmudict-en-us.dict").string(),
                              fileOrNone(TERMIX_DEFAULT_NAME_LIST), fileOrNone(TERMIX_DEFAULT_WORD_LIST),
                              folderOrNone(TERMIX_DEFAULT_WORDNET), {}, true};
    }
    return std::nullopt;
}

}  // namespace termix::speechrec
