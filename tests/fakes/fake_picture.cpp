// Test doubles of a picture object and a font object.
#include "fakes/fake_picture.h"

#include "fakes/fake_gdi.h"

namespace termix::fakes {

namespace {
int& liveCount() {
    static int n = 0;
    return n;
}
}  // namespace

FakePicture::FakePicture(int32_t w, int32_t h, HBITMAP hbm, int16_t t, FakeGdi* g, bool o)
    : width(w), height(h), handle(hbm), type(t), gdi(g), own(o) {
    ++liveCount();
}

FakePicture::~FakePicture() {
    --liveCount();
    if (own && gdi && handle) gdi->DeleteObject(handle);
}

int FakePicture::live() { return liveCount(); }

}  // namespace termix::fakes
