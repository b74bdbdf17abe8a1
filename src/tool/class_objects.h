// The class objects of the library's three creatable classes, and whether the library is in use.
#pragma once

#include <string>
#include <vector>

#include "host/class_factory.h"

namespace termix {

struct CreatableClass {
    GUID clsid;
    const char* name;
};

// CTermix, CPictureClip, CTempFile.
const std::vector<CreatableClass>& creatableClasses();

// The class object for clsid, asked for iid; CLASS_E_CLASSNOTAVAILABLE for an unknown class.
HRESULT getClassObject(const GUID& clsid, const GUID& iid, void** out);

// True when no object of the library lives and no class object is locked.
bool canUnloadNow();

// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper case.
std::string guidString(const GUID& guid);

}  // namespace termix
