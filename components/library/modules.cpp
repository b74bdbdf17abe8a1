// Opening the library's modules with dlopen, beside the library itself.
#include "library/modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace termix::modules {

namespace {

namespace fs = std::filesystem;

// The folder of the shared object (or program) that holds this code.
fs::path ownFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ownFolder), &info) == 0 || !info.dli_fname) return {};
    std::error_code ec;
    const fs::path self = fs::canonical(info.dli_fname, ec);
    // An empty path means the folder is unknown, and openHandle skips it.
    return ec ? fs::path() : self.parent_path();
}

// What the first attempt at a module left behind: a handle, or the reason it failed.
struct Opened {
    void* handle = nullptr;
    std::string why;
};

// The lock is held through dlopen, so two threads asking for one module open it once. A failure is
// kept too: later calls get the stored reason and do not look on disk again.
void* openHandle(const std::string& file, std::string* why) {
    static std::mutex mutex;
    static std::map<std::string, Opened> opened;
    const std::lock_guard<std::mutex> lock(mutex);
    auto [it, fresh] = opened.try_emplace(file);
    Opened& o = it->second;
    if (fresh) {
        std::string tried;
        std::vector<fs::path> folders{ownFolder()};
        // Left out when the code already lies in that folder, so it is not searched and listed
        // twice.
        if (folders.front() != fs::path(TERMIX_MODULE_BUILD_DIR)) folders.emplace_back(TERMIX_MODULE_BUILD_DIR);
        for (const fs::path& folder : folders) {
            if (folder.empty()) continue;
            const fs::path path = folder / file;
            std::error_code ec;
            if (!fs::is_regular_file(path, ec)) {
                tried += (tried.empty() ? "" : ", ") + path.string();
                continue;
            }
            // RTLD_LOCAL: a module's own libraries stay out of everyone else's symbol look-ups.
            o.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!o.handle) {
                const char* error = dlerror();
                o.why = error ? error : "cannot be opened";
            }
            // The first file found decides: if dlopen refuses it, the next folder is not tried and
            // the loader's message is kept.
            break;
        }
        if (!o.handle && o.why.empty()) o.why = file + " is missing (looked for " + tried + ")";
    }
    if (!o.handle && why) *why = o.why;
    return o.handle;
}

}  // namespace

void* openEntry(const std::string& file, const char* entry, std::string* why) {
    void* handle = openHandle(file, why);
    if (!handle) return nullptr;
    void* symbol = dlsym(handle, entry);
    if (!symbol && why) *why = file + " has no entry " + entry;
    return symbol;
}

}  // namespace termix::modules
