// The keyed and indexed collection of strings through which the host hands over settings and rules.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/unknown.h"
#include "host/variant.h"

namespace termix {

class IStringCollection : public IUnknown {
public:
    static constexpr GUID IID = {0x6f1c2a10, 0x3b7d, 0x4e21, {0x9a, 0x51, 0x0c, 0x6e, 0x2d, 0x11, 0x7a, 0x01}};

    // Number of values.
    virtual HRESULT Count(int32_t* result) = 0;
    // The value under a key (a string, matched without regard to letter case) or at a position
    // (a number, from 1). DISP_E_PARAMNOTFOUND-style failure (E_INVALIDARG) when there is none.
    virtual HRESULT Item(const Variant& index, std::u16string* result) = 0;
};

// The standard collection: values in insertion order, optionally keyed.
class StringCollection final : public RefCounted<IStringCollection> {
public:
    static ComPtr<StringCollection> create() { return ComPtr<StringCollection>(new StringCollection); }

    // Appends a value under a key; a key already present (in any letter case) is replaced in place.
    void add(std::u16string key, std::u16string value);
    // Appends a value without a key (rules).
    void add(std::u16string value);

    HRESULT Count(int32_t* result) override;
    HRESULT Item(const Variant& index, std::u16string* result) override;

private:
    StringCollection() = default;
    ~StringCollection() override = default;
    std::vector<std::pair<std::u16string, std::u16string>> m_items;  // key (maybe empty), value
    // Lower-cased key -> position in m_items, so that keyed adds and look-ups stay constant time.
    std::unordered_map<std::u16string, std::size_t> m_index;
};

}  // namespace termix
