// The component library's exports: class objects, can-unload, and class registration.
#include "library/exports.h"

#include <mutex>

#include "controls/services.h"
#include "host/status_edge.h"
#include "library/registration.h"
#include "tool/class_objects.h"

namespace {

// Lets a host fetch class objects from the library, ask whether it may be unloaded, and write or
// remove its class files. Installing the services and both registration calls run inside atEdge,
// whose failure codes go back to the host. Registering and unregistering build their records from
// the same creatableClasses(), so they cover the same classes.
constexpr int32_t SELFREG_E_CLASS = static_cast<int32_t>(0x80040201);

std::vector<termix::registration::ClassRecord> classRecords() {
    std::vector<termix::registration::ClassRecord> records;
    for (const termix::CreatableClass& c : termix::creatableClasses())
        records.push_back({c.name, termix::guidString(c.clsid)});
    return records;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t DllGetClassObject(const termix::GUID* rclsid,
                                                                  const termix::GUID* riid, void** ppv) {
    if (!ppv) return termix::E_POINTER;
    *ppv = nullptr;
    if (!rclsid || !riid) return termix::E_POINTER;
    static std::once_flag installed;
    // The services must be in place before getClassObject runs. If the installation throws, the
    // once_flag stays unset, so the next call tries again.
    const termix::HRESULT hr = termix::atEdge([] { std::call_once(installed, [] { termix::installDefaultServices(); }); });
    if (termix::failed(hr)) return hr;
    return termix::getClassObject(*rclsid, *riid, ppv);
}

__attribute__((visibility("default"))) int32_t DllCanUnloadNow() {
    return termix::canUnloadNow() ? termix::S_OK : termix::S_FALSE;
}

__attribute__((visibility("default"))) int32_t DllRegisterServer() {
    // Stays the answer when registerClasses returns false; a failure reported by atEdge takes
    // precedence over it.
    termix::HRESULT result = SELFREG_E_CLASS;
    const termix::HRESULT hr = termix::atEdge([&] {
        const std::string library = termix::registration::libraryPath();
        if (termix::registration::registerClasses(classRecords(), library)) result = termix::S_OK;
    });
    return termix::failed(hr) ? hr : result;
}

__attribute__((visibility("default"))) int32_t DllUnregisterServer() {
    termix::HRESULT result = SELFREG_E_CLASS;
    const termix::HRESULT hr = termix::atEdge([&] {
        if (termix::registration::unregisterClasses(classRecords())) result = termix::S_OK;
    });
    return termix::failed(hr) ? hr : result;
}

}  // extern "C"
