// Test doubles of the toolkit label and picture box.
#pragma once

#include <string>

#include "fakes/fake_control.h"
#include "platform/label.h"

namespace termix::fakes {

// Stands in for a picture box and a label by keeping what is assigned in public fields, where a
// test can read it back without adding a hit.
class FakePictureBox final : public FakeControl<IPictureBox> {
public:
    using FakeControl::FakeControl;
    void setPicture(Picture p) override {
        hit("Picture");
        picture = std::move(p);
    }
    Picture picture;
};

class FakeLabel final : public FakeControl<ILabel> {
public:
    explicit FakeLabel(const Place& place = {}, FakePictureBox* box = nullptr)
        : FakeControl(place), container(box) {}

    // Reading and writing both report "Caption", so hits under that name count the two together.
    std::u16string Caption() const override { hit("Caption"); return caption; }
    void setCaption(const std::u16string& text) override { hit("Caption"); caption = text; }
    void setFontName(const std::u16string& name) override { hit("FontName"); fontName = name; }
    void setFontSize(float points) override { hit("FontSize"); fontSize = points; }
    void setFontBold(bool bold) override { hit("FontBold"); fontBold = bold; }

    // Plain pointer to the box the label sits in, null when none was given; the label does not own
    // it.
    FakePictureBox* container;
    std::u16string caption;
    std::u16string fontName = u"MS Sans Serif";
    float fontSize = 8.25f;
    bool fontBold = false;
};

}  // namespace termix::fakes
