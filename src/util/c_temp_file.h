// CTempFile: the unique part of a temporary file name, from a new GUID.
#pragma once

#include <cstdint>
#include <string>

#include "host/guid.h"
#include "host/unknown.h"

namespace termix {

// The default interface of CTempFile.
class _CTempFile : public IUnknown {
public:
    static constexpr GUID IID = {0x9c4d7e10, 0x5a2b, 0x4c3d, {0x8e, 0x1f, 0x20, 0x61, 0x7a, 0x3b, 0x10, 0x03}};

    // 32 upper-case hexadecimal digits of a new GUID in its written order, or "" when none could be made.
    virtual HRESULT CreateTempFileName(std::u16string* result) = 0;
};

class CTempFile final : public RefCounted<_CTempFile> {
public:
    static ComPtr<CTempFile> create() { return ComPtr<CTempFile>(new CTempFile); }

    HRESULT CreateTempFileName(std::u16string* result) override;

    // The written form of a GUID without braces and hyphens (exposed for tests).
    static std::u16string GuidText(const GUID& guid);

private:
    CTempFile() = default;
    ~CTempFile() override = default;
    static std::u16string CreateGuidString();
    // Width - Length zeros.
    static std::u16string PadZeros(int16_t Width, int16_t Length);
};

}  // namespace termix
