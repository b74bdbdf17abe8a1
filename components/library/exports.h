// The four entry points of libtermix.so, with C linkage, as a host finds them with dlsym.
#pragma once

#include <cstdint>

#include "host/guid.h"

extern "C" {

// The class object (IClassFactory) of a class in *ppv: S_OK, or CLASS_E_CLASSNOTAVAILABLE.
// The first call installs the library's real toolkit, controls and OS services.
int32_t DllGetClassObject(const termix::GUID* rclsid, const termix::GUID* riid, void** ppv);
// S_OK when no object of the library lives and no class object is locked; S_FALSE otherwise.
int32_t DllCanUnloadNow();
// Writes the class files of the three classes (see registration.h for their format).
int32_t DllRegisterServer();
// Removes them.
int32_t DllUnregisterServer();

using PFN_DllGetClassObject = int32_t (*)(const termix::GUID*, const termix::GUID*, void**);
using PFN_DllCanUnloadNow = int32_t (*)();
using PFN_DllRegisterServer = int32_t (*)();
using PFN_DllUnregisterServer = int32_t (*)();
}
