// The JSON objects of the trace.
#include "trace_json.h"

#include <cmath>

#include "platform/qt_string.h"

namespace termix::host {

// Builds the trace's objects and turns them into text. Json keeps insertion order, so the order of
// the assignments in each builder is the order of the keys in the output. Recorded values pass
// through jsonValue, alone or by way of jsonArgs, and jsonLine makes the finished object into
// text.
Json jsonText(const QString& text) { return text.toStdString(); }

// Whole doubles become integers only below 9.0e15, just under 2^53, where a double still holds
// every integer exactly and the cast cannot overflow. So 30.0 gives 30 and 2.5 stays 2.5, while
// 1e16 stays a double.
Json jsonValue(const recording::Value& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int64_t>) {
                return v;
            } else if constexpr (std::is_same_v<T, double>) {
                // Whole numbers print as integers (30, not 30.0); others in their shortest form.
                if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15) return static_cast<int64_t>(v);
                // JSON has no form for NaN or infinity, so both become null.
                if (!std::isfinite(v)) return nullptr;
                return v;
            } else {
                return qt::toQString(v).toStdString();
            }
        },
        value);
}

Json hostCall(const char* member, HRESULT status, std::optional<Json> result, std::optional<QString> name) {
    Json line;
    line["host"] = member;
    if (name) line["name"] = jsonText(*name);
    // A failed call's result is dropped even when the caller passes one, so its preset output
    // value never looks like an answer.
    if (result && succeeded(status)) line["result"] = *result;
    if (failed(status)) line["status"] = status;
    return line;
}

Json mgrCall(const char* operation) {
    Json line;
    line["mgr"] = operation;
    return line;
}

namespace {
Json jsonArgs(const std::vector<recording::Value>& args) {
    Json out = Json::array();
    for (const auto& a : args) out.push_back(jsonValue(a));
    return out;
}
}  // namespace

Json controlCall(const recording::Call& call) {
    using Kind = recording::Call::Kind;
    Json line;
    switch (call.kind) {
    case Kind::Call:
        line["ctl"] = call.target;
        line["call"] = call.member;
        line["args"] = jsonArgs(call.args);
        // A call that returned nothing has no "result" key, rather than a null one.
        if (!std::holds_alternative<std::monostate>(call.value)) line["result"] = jsonValue(call.value);
        break;
    case Kind::Set:
        line["ctl"] = call.target;
        line["set"] = call.member;
        line["value"] = jsonValue(call.value);
        break;
    case Kind::Get:
        line["ctl"] = call.target;
        line["get"] = call.member;
        line["value"] = jsonValue(call.value);
        break;
    case Kind::Event:
        line["event"] = call.target + "." + call.member;
        line["args"] = jsonArgs(call.args);
        break;
    case Kind::Lib:
        line["lib"] = call.member;
        line["args"] = jsonArgs(call.args);
        if (!std::holds_alternative<std::monostate>(call.value)) line["result"] = jsonValue(call.value);
        break;
    case Kind::Mgr:
    case Kind::Host:
        // Both kinds share one shape; the call's target and value are not written.
        line[call.kind == Kind::Mgr ? "mgr" : "host"] = call.member;
        line["args"] = jsonArgs(call.args);
        break;
    }
    return line;
}

Json waitTimeout() {
    Json line;
    line["script"] = "wait";
    line["timeout"] = true;
    return line;
}

std::string jsonLine(const Json& object) {
    // Indent -1 keeps the object on one line, and line breaks inside strings are escaped, so one
    // object can never span two lines.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace termix::host
