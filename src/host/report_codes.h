// The codes the tool sends with ReportError, each with the texts it goes with.
#pragma once

#include <cstdint>

namespace termix {

namespace ReportCode {
constexpr int32_t LoadStepFailed = 0;    // "Form", "Toolbar", "Navigation", "Client", "Empty Collection", "", "IToolTalk_Init"
constexpr int32_t StartupFailed = 1;     // "IToolTalk"
constexpr int32_t RuleLineFailed = 3;    // the rule line
constexpr int32_t FileMissing = 5;       // the file name as configured, or "Toolbar script file" / "Nav script file"
constexpr int32_t CannotWork = 11;       // "", "Missing Rules", "Error in Rules"
constexpr int32_t ResourceWithoutButton = 12;  // "RESOPEN script tag found with no ButtonID." ...
constexpr int32_t ItemTextFailed = 13;   // the failure's description
}  // namespace ReportCode

}  // namespace termix
