// The values of LaunchTool's Action: what the manager does with the named host tool.
#pragma once

#include <cstdint>

namespace termix {

enum class ToolAction : int32_t {
    Close = 0,   // close the tool if it is open; no argument
    Update = 1,  // show the argument in the tool if it is open
    Open = 2,    // open the tool, showing the argument
};

}  // namespace termix
