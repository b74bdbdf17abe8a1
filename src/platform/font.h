// A font object: face, size in points, weight. A new one carries the toolkit's own defaults.
#pragma once

#include <memory>
#include <string>

namespace termix {

class IFont {
public:
    virtual ~IFont() = default;
    // The face name as set (an unknown face is kept; the toolkit draws its nearest).
    virtual std::u16string Name() const = 0;
    virtual void setName(const std::u16string& name) = 0;
    // Size in points.
    virtual float Size() const = 0;
    virtual void setSize(float points) = 0;
    virtual bool Bold() const = 0;
    virtual void setBold(bool bold) = 0;
};

using Font = std::shared_ptr<IFont>;

}  // namespace termix
