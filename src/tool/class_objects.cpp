// Class factories of CTermix, CPictureClip and CTempFile, and the library's lock count.
#include "tool/class_objects.h"

#include <atomic>
#include <cstdio>

#include "host/identifiers.h"
#include "host/status_edge.h"
#include "tool/c_termix.h"
#include "util/c_picture_clip.h"
#include "util/c_temp_file.h"
#include "window/frm_termix.h"

namespace termix {

namespace {

// Turns a class identifier into a new object: getClassObject finds the creator function, wraps it
// in a ClassFactory, and CreateInstance runs it and asks the new object for the wanted interface.
// This counter holds the locks placed through LockServer on whichever factory; canUnloadNow reads
// it together with the number of live objects.
std::atomic<long>& lockCount() {
    static std::atomic<long> count{0};
    return count;
}

using Creator = IUnknown* (*)();  // a new object with one reference, or null

// QueryInterface adds the reference that is returned, while the local ComPtr gives up its own on
// leaving, so the caller receives exactly one. A null from T::create is passed on as null.
template <typename T>
IUnknown* createObject() {
    ComPtr<T> object = T::create();
    if (!object) return nullptr;
    IUnknown* unknown = nullptr;
    object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown));
    return unknown;
}

class ClassFactory final : public RefCounted<IClassFactory> {
public:
    explicit ClassFactory(Creator creator) : m_creator(creator) {}

    HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        HRESULT hr = E_FAIL;
        const HRESULT edge = atEdge([&] {
            // adopt takes over the creator's reference without adding one. If the interface is
            // refused, that last reference goes at the end of the lambda and the object with it.
            ComPtr<IUnknown> object = ComPtr<IUnknown>::adopt(m_creator());
            hr = object ? object->QueryInterface(iid, out) : E_FAIL;
        });
        // Two statuses are kept apart: edge tells of an exception caught on the way, hr of a null
        // object or a refused interface. A failing edge wins.
        return failed(edge) ? edge : hr;
    }

    HRESULT LockServer(bool lock) override {
        // An unlock at count 0 is ignored, so the count does not turn negative.
        if (lock) ++lockCount();
        else if (lockCount() > 0) --lockCount();
        return S_OK;
    }

private:
    ~ClassFactory() override = default;
    Creator m_creator;
};

// Keep this in step with creatableClasses: a class added only there would be listed, yet
// getClassObject would answer CLASS_E_CLASSNOTAVAILABLE.
Creator creatorFor(const GUID& clsid) {
    if (clsid == CLSID_CTermix) return &createObject<CTermix>;
    if (clsid == CLSID_CPictureClip) return &createObject<CPictureClip>;
    if (clsid == CLSID_CTempFile) return &createObject<CTempFile>;
    return nullptr;
}

}  // namespace

const std::vector<CreatableClass>& creatableClasses() {
    static const std::vector<CreatableClass> classes = {
        {CLSID_CTermix, "CTermix"}, {CLSID_CPictureClip, "CPictureClip"}, {CLSID_CTempFile, "CTempFile"}};
    return classes;
}

HRESULT getClassObject(const GUID& clsid, const GUID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    const Creator creator = creatorFor(clsid);
    if (!creator) return CLASS_E_CLASSNOTAVAILABLE;
    ComPtr<ClassFactory> factory;
    // The allocation runs inside atEdge so that its failure comes back as a status and not as an
    // exception.
    if (const HRESULT hr = atEdge([&] { factory = ComPtr<ClassFactory>(new ClassFactory(creator)); }); failed(hr))
        return hr;
    return factory->QueryInterface(iid, out);
}

bool canUnloadNow() { return liveObjectCount() == 0 && lockCount() == 0; }

std::string guidString(const GUID& g) {
    // The text takes 32 digits, 4 hyphens and 2 braces, 38 characters; with the terminator 39 of
    // the 40 bytes are used.
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return buf;
}

}  // namespace termix
