// The toolkit's font object: face, size in points and weight, starting from the application font.
#pragma once

#include <QFont>

#include "platform/font.h"

namespace termix::qt {

class QtFont final : public IFont {
public:
    QtFont();
    std::u16string Name() const override;
    void setName(const std::u16string& name) override;
    float Size() const override;
    void setSize(float points) override;
    bool Bold() const override;
    void setBold(bool bold) override;

private:
    QFont m_font;
};

// The Qt font a font object describes.
QFont toQFont(const IFont& font);

}  // namespace termix::qt
