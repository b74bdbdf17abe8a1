// The reference-counted base of every object crossing the host contract, and its smart pointer.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "host/guid.h"
#include "host/status.h"

namespace termix {

// IID of IUnknown: {00000000-0000-0000-C000-000000000046}.
inline constexpr GUID IID_IUnknown = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IUnknown {
public:
    // Hands out another interface of the same object (AddRef'ed) in *out, or E_NOINTERFACE and null.
    virtual HRESULT QueryInterface(const GUID& iid, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    // Drops one reference; the object deletes itself when the last goes.
    virtual uint32_t Release() = 0;

    IUnknown() = default;
    IUnknown(const IUnknown&) = delete;
    IUnknown& operator=(const IUnknown&) = delete;

protected:
    virtual ~IUnknown() = default;
};

// Owning pointer to a reference-counted interface.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference to p.
    explicit ComPtr(T* p) : m_p(p) { if (m_p) m_p->AddRef(); }
    ComPtr(const ComPtr& o) : ComPtr(o.m_p) {}
    ComPtr(ComPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~ComPtr() { reset(); }
    ComPtr& operator=(ComPtr o) noexcept { std::swap(m_p, o.m_p); return *this; }

    // Adopts p without adding a reference (for results of QueryInterface and creation).
    static ComPtr adopt(T* p) { ComPtr c; c.m_p = p; return c; }

    void reset() { if (auto* p = std::exchange(m_p, nullptr)) p->Release(); }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // Releases what is held and hands out the slot for an out-parameter.
    T** put() { reset(); return &m_p; }
    void** putVoid() { reset(); return reinterpret_cast<void**>(&m_p); }

private:
    T* m_p = nullptr;
};

// Object-count of the component library, for DllCanUnloadNow.
std::atomic<long>& liveObjectCount();

// Implements the reference counting and QueryInterface of a class over its interfaces.
// Each interface I in Interfaces... must declare `static constexpr GUID IID`.
template <typename... Interfaces>
class RefCounted : public Interfaces... {
public:
    RefCounted() { ++liveObjectCount(); }

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown) {
            *out = static_cast<IUnknown*>(static_cast<First*>(this));
        } else {
            ((iid == Interfaces::IID ? (*out = static_cast<Interfaces*>(this), true) : false) || ...);
        }
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override {
        const uint32_t left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

protected:
    ~RefCounted() override { --liveObjectCount(); }

private:
    template <typename F, typename...>
    struct FirstOf { using type = F; };
    using First = typename FirstOf<Interfaces...>::type;
    std::atomic<uint32_t> m_refs{0};
};

// Asks p for interface T; an empty pointer when p is null or does not have it.
template <typename T>
ComPtr<T> queryInterface(IUnknown* p) {
    ComPtr<T> out;
    if (p) p->QueryInterface(T::IID, out.putVoid());
    return out;
}

}  // namespace termix
