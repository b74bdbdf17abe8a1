// The JSON objects of the trace, one per line: host calls, manager operations, control calls.
#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "host/status.h"
#include "recording/call_log.h"

namespace termix::host {

using Json = nlohmann::ordered_json;

// A text as a JSON string (UTF-8).
Json jsonText(const QString& text);
// A recorded value: null, Boolean, number (a whole double as an integer), text.
Json jsonValue(const recording::Value& value);

// {"host":member[,"name":..][,"result":..][,"status":N]}: one IToolTalk call; status only when failed.
Json hostCall(const char* member, HRESULT status, std::optional<Json> result = std::nullopt,
              std::optional<QString> name = std::nullopt);
// {"mgr":operation}; the caller appends the operation's arguments in order.
Json mgrCall(const char* operation);
// A call the system made on a control or library, or an event a control raised.
Json controlCall(const recording::Call& call);
// {"script":"wait","timeout":true}
Json waitTimeout();

// The object as one line of compact UTF-8 JSON (invalid text replaced, never thrown).
std::string jsonLine(const Json& object);

}  // namespace termix::host
