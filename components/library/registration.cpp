// Registration of the component library's classes: the library's own path and the XDG data folder.
#include "library/registration.h"

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace termix::registration {

namespace fs = std::filesystem;

namespace {

// Keeps one text file per class in the user's data folder, naming the shared object that serves
// it. classesFolder picks the folder from the environment or, failing that, the user database.
// registerClasses and unregisterClasses both build their file names from it through classFile, so
// they must run with the same environment to meet the same files. A class that fails does not stop
// the rest.
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// The suffix is joined as text, so a name with a dot keeps it: "A.B" gives "A.B.class".
fs::path classFile(const std::string& folder, const ClassRecord& c) { return fs::path(folder) / (c.name + ".class"); }

// A class name becomes a file name: it must not leave the folder.
bool safeName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

std::string libraryPath() {
    Dl_info info{};
    // Looks up this function's own address, which gives the shared object that holds it rather
    // than the host program.
    if (dladdr(reinterpret_cast<const void*>(&libraryPath), &info) == 0 || !info.dli_fname) return {};
    std::error_code ec;
    const fs::path path = fs::canonical(info.dli_fname, ec);
    return ec ? std::string() : path.string();
}

std::string classesFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const std::string home = homeFolder();
        if (home.empty()) return {};
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "termix" / "classes").string();
}

bool registerClasses(const std::vector<ClassRecord>& classes, const std::string& library) {
    const std::string folder = classesFolder();
    if (folder.empty() || library.empty()) return false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return false;
    bool ok = true;
    for (const ClassRecord& c : classes) {
        if (!safeName(c.name)) {
            ok = false;
            continue;
        }
        const fs::path target = classFile(folder, c);
        // The temporary file lies beside its target, so the rename stays within one file system.
        fs::path temporary = target;
        temporary += ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << "# Termix component class\n"
                << "name=" << c.name << "\n"
                << "clsid=" << c.clsid << "\n"
                << "library=" << library << "\n";
            // Closing flushes the buffer, so a full disk shows in the stream's state before it is
            // tested.
            out.close();
            if (!out) {
                fs::remove(temporary, ec);
                ok = false;
                continue;
            }
        }
        // Readers never see a half-written file.
        fs::rename(temporary, target, ec);
        if (ec) {
            fs::remove(temporary, ec);
            ok = false;
        }
    }
    return ok;
}

bool unregisterClasses(const std::vector<ClassRecord>& classes) {
    const std::string folder = classesFolder();
    if (folder.empty()) return false;
    bool ok = true;
    for (const ClassRecord& c : classes) {
        // registerClasses never writes a file for such a name, so there is nothing to remove.
        if (!safeName(c.name)) continue;
        std::error_code ec;
        fs::remove(classFile(folder, c), ec);
        if (ec) ok = false;
    }
    return ok;
}

}  // namespace termix::registration
