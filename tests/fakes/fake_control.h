// The standard control members of every windowed test double: placement, visibility, stacking.
#pragma once

#include <vector>

#include "controls/control_factory.h"
#include "fakes/fake_base.h"
#include "platform/control.h"

namespace termix::fakes {

template <typename I>
class FakeControl : public I, public FakeBase {
public:
    explicit FakeControl(const Place& place = {})
        : left(static_cast<float>(place.left)),
          top(static_cast<float>(place.top)),
          width(static_cast<float>(place.width)),
          height(static_cast<float>(place.height)),
          tabIndex(place.tab) {}

    float Left() const override { hit("Left"); return left; }
    // Getter and setter share one member name, so failOn("Left") hits both, and a failure planned
    // for one call can be used up by a read.
    void setLeft(float v) override { hit("Left"); left = v; }
    float Top() const override { hit("Top"); return top; }
    void setTop(float v) override { hit("Top"); top = v; }
    float Width() const override { hit("Width"); return width; }
    void setWidth(float v) override { hit("Width"); width = v; }
    float Height() const override { hit("Height"); return height; }
    void setHeight(float v) override { hit("Height"); height = v; }
    bool Visible() const override { hit("Visible"); return visible; }
    void setVisible(bool v) override { hit("Visible"); visible = v; }
    void ZOrder(int16_t position) override {
        hit("ZOrder");
        zOrders.push_back(position);
    }
    HWND hWnd() const override { hit("hWnd"); return handle; }

    float left, top, width, height;
    int32_t tabIndex;
    bool visible = true;
    std::vector<int16_t> zOrders;  // every ZOrder call, in order
    HWND handle = 0;
};

}  // namespace termix::fakes
