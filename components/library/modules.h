// The library's modules: parts kept in shared objects of their own (libtermix-audio.so, ...) so that
// the libraries they need load on first use, not with libtermix.so. Each module exports one C
// function that returns its interface, which lives as long as the process.
#pragma once

#include <string>

namespace termix::modules {

// The entry `entry` of the module file `file`, opened once per process and never closed; nullptr
// when the module or the entry is missing, with the reason in *why. The module is looked for beside
// the shared object that holds this code (libtermix.so), then in the build tree's module folder
// (for tests and benchmarks that link the components statically). Thread-safe.
void* openEntry(const std::string& file, const char* entry, std::string* why);

// The interface returned by a module's entry function `const Api* entry()`; nullptr as above.
template <class Api>
const Api* open(const std::string& file, const char* entry, std::string* why) {
    using Entry = const Api* (*)();
    void* symbol = openEntry(file, entry, why);
    return symbol ? reinterpret_cast<Entry>(symbol)() : nullptr;
}

}  // namespace termix::modules
