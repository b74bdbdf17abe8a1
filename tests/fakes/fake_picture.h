// Test doubles of a picture object and a font object.
#pragma once

#include <string>

#include "platform/font.h"
#include "platform/picture.h"

namespace termix::fakes {

class FakeGdi;

class FakePicture final : public IPicture {
public:
    // gdi and own: the picture deletes its bitmap in gdi when destroyed.
    FakePicture(int32_t width, int32_t height, HBITMAP handle = 0, int16_t type = 1, FakeGdi* gdi = nullptr,
                bool own = false);
    ~FakePicture() override;
    FakePicture(const FakePicture&) = delete;
    FakePicture& operator=(const FakePicture&) = delete;

    HBITMAP Handle() const override { return handle; }
    int16_t Type() const override { return type; }
    int32_t Width() const override { return width; }
    int32_t Height() const override { return height; }

    // Number of FakePicture objects alive (leak checks).
    static int live();

    int32_t width, height;
    HBITMAP handle;
    int16_t type;
    std::u16string path;  // the file it was loaded from, if any
    FakeGdi* gdi;
    bool own;
};

class FakeFont final : public IFont {
public:
    std::u16string Name() const override { return name; }
    void setName(const std::u16string& n) override { name = n; }
    float Size() const override { return size; }
    void setSize(float points) override { size = points; }
    bool Bold() const override { return bold; }
    void setBold(bool b) override { bold = b; }

    std::u16string name = u"MS Sans Serif";
    float size = 8.25f;
    bool bold = false;
};

}  // namespace termix::fakes
