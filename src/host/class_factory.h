// IClassFactory: the class object of a creatable class, handed out by DllGetClassObject.
#pragma once

#include "host/identifiers.h"
#include "host/unknown.h"

namespace termix {

class IClassFactory : public IUnknown {
public:
    static constexpr GUID IID = IID_IClassFactory;

    // A new object of the class, asked for iid (AddRef'ed) in *out. outer must be null
    // (CLASS_E_NOAGGREGATION otherwise).
    virtual HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** out) = 0;
    // Keeps the library loaded while locked (counted); DllCanUnloadNow answers S_FALSE meanwhile.
    virtual HRESULT LockServer(bool lock) = 0;
};

}  // namespace termix
