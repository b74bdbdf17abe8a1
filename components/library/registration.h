// Registration of the component library's classes in the user's data folder (standard library only).
//
// One text file per class: <classes folder>/<class name>.class, UTF-8, one key=value a line
// (the first "=" splits), lines starting with "#" are comments:
//
//   # Termix component class
//   name=CTermix
//   clsid={9C4D7E10-5A2B-4C3D-8E1F-20617A3B0001}
//   library=/usr/lib/x86_64-linux-gnu/termix/libtermix.so
//
// library is the absolute path of the shared object that serves the class. The classes folder is
// $XDG_DATA_HOME/termix/classes, or ~/.local/share/termix/classes when XDG_DATA_HOME is unset,
// empty or not an absolute path.
#pragma once

#include <string>
#include <vector>

namespace termix::registration {

struct ClassRecord {
    std::string name;   // "CTermix"
    std::string clsid;  // "{...}"
};

// The absolute path of the shared object holding this code; "" when it cannot be found.
std::string libraryPath();

// The folder of the class files; "" when no home folder is known.
std::string classesFolder();

// Writes (replacing) the file of every class, naming library; false when any could not be written.
bool registerClasses(const std::vector<ClassRecord>& classes, const std::string& library);

// Removes the file of every class; a file that is not there is no failure.
bool unregisterClasses(const std::vector<ClassRecord>& classes);

}  // namespace termix::registration
