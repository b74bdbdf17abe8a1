// Test double of the tool's window: handle, visibility, enabled state, geometry in twips, pictures.
#pragma once

#include <string>

#include "fakes/fake_base.h"
#include "platform/form.h"

namespace termix::fakes {

// Holds the window's state in public fields behind the IForm members, which call hit() first so
// that a planned failure leaves the state unchanged. It starts hidden but enabled, so a test can
// tell whether the window was really shown. Unloading only changes state and calls back; the
// object lives until its owner destroys it.
class FakeForm final : public IForm, public FakeBase {
public:
    FakeForm(HWND window, float widthTwips, float heightTwips) : handle(window), width(widthTwips), height(heightTwips) {}

    HWND hWnd() const override { hit("hWnd"); return handle; }
    bool Visible() const override { hit("Visible"); return visible; }
    void setVisible(bool v) override { hit("Visible"); visible = v; }
    bool Enabled() const override { hit("Enabled"); return enabled; }
    void setEnabled(bool v) override { hit("Enabled"); enabled = v; }
    float Left() const override { hit("Left"); return left; }
    void setLeft(float v) override { hit("Left"); left = v; }
    float Top() const override { hit("Top"); return top; }
    void setTop(float v) override { hit("Top"); top = v; }
    float Width() const override { hit("Width"); return width; }
    void setWidth(float v) override { hit("Width"); width = v; }
    float Height() const override { hit("Height"); return height; }
    void setHeight(float v) override { hit("Height"); height = v; }
    // One hit("Move") covers all four values, so the geometry changes completely or not at all,
    // and a failure planned for "Left" or "Width" does not affect it.
    void Move(float l, float t, float w, float h) override {
        hit("Move");
        left = l;
        top = t;
        width = w;
        height = h;
    }
    Picture picture() const override { hit("Picture"); return m_picture; }
    void setPicture(Picture p) override { hit("Picture"); m_picture = std::move(p); }
    OLE_COLOR BackColor() const override { hit("BackColor"); return backColor; }
    void setBackColor(OLE_COLOR c) override { hit("BackColor"); backColor = c; }
    Picture MouseIcon() const override { hit("MouseIcon"); return mouseIcon; }
    void setMouseIcon(Picture p) override { hit("MouseIcon"); mouseIcon = std::move(p); }
    // The fields are updated before onUnload runs, so the callback sees the form already unloaded.
    // Nothing stops a second call: it counts again and calls back again.
    void Unload() override {
        hit("Unload");
        unloaded = true;
        visible = false;
        ++unloadCount;
        if (onUnload) onUnload();
    }

    // The picture (not a member name of its own: picture() is the interface's).
    const Picture& currentPicture() const { return m_picture; }
    // Sets the picture without hit(), so a test can prepare it even while "Picture" is planned to
    // fail.
    void setCurrentPicture(Picture p) { m_picture = std::move(p); }

    HWND handle;
    bool visible = false;
    bool enabled = true;
    float left = 0, top = 0, width, height;
    OLE_COLOR backColor = 0x8000000F;  // the system button-face colour
    Picture mouseIcon;
    bool unloaded = false;
    int unloadCount = 0;
    // Runs on Unload(), unlike onDestroyed, which waits for the object's end. It may be empty.
    std::function<void()> onUnload;

private:
    Picture m_picture;
};

}  // namespace termix::fakes
