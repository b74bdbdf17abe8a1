// The looks of the speech panel's switches: pictures from the panel's folder, or drawn ones.
#pragma once

#include <QString>

#include "rose/button_looks.h"

namespace termix::qt {

// One switch or button of the panel, by role: "practice", "mic", "recognition", "playback".
// The picture ROLE_on / ROLE_off (for playback just ROLE) with any picture suffix is used when the
// folder has it; otherwise a look is drawn at the given size.
ButtonLooks switchLooks(const QString& folder, const QString& role, bool on, QSize size);

}  // namespace termix::qt
