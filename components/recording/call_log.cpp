// The call log and the compact text of one recorded call.
#include "recording/call_log.h"

#include <charconv>

#include "base/text.h"

namespace termix::recording {

namespace {

// Keeps recorded calls in order and renders them as one-line texts. Calls enter through add(),
// which stores them and then notifies onCall; the texts are built from the stored values only when
// asked for. The rendering goes from single values to argument lists and results, and Call::text()
// joins these by kind.
std::string valueText(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int64_t n) const { return std::to_string(n); }
        std::string operator()(double d) const {
            char buf[64];
            // Without a precision to_chars writes the shortest text that reads back as the same
            // double: 0.1 stays "0.1", and 30.0 becomes "30", just like the whole number. That
            // form fits easily in 64 characters.
            auto res = std::to_chars(buf, buf + sizeof buf, d);
            return std::string(buf, res.ptr);
        }
        std::string operator()(const std::u16string& s) const { return "\"" + toUtf8(s) + "\""; }
    };
    return std::visit(Visitor{}, v);
}

// Without arguments the result is "()"; the numbers 0 and 3 give "(0,3)".
std::string argsText(const std::vector<Value>& args) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ',';
        out += valueText(args[i]);
    }
    return out + ")";
}

std::string resultText(const Value& v) {
    // A null result adds nothing, so a call that returned null reads like one without a result.
    return std::holds_alternative<std::monostate>(v) ? std::string() : "->" + valueText(v);
}

}  // namespace

std::string Call::text() const {
    switch (kind) {
        case Kind::Call: return target + "." + member + argsText(args) + resultText(value);
        case Kind::Set: return target + "." + member + "=" + valueText(value);
        case Kind::Get:
            // Parentheses appear only when the read had arguments. The value goes through
            // valueText() directly, so a null read still shows as "->null".
            return target + "." + member + (args.empty() ? std::string() : argsText(args)) + "->" +
                   valueText(value);
        case Kind::Event: return "event " + target + "." + member + argsText(args);
        // Library lines name the target, while manager and host lines leave it out and show the
        // member.
        case Kind::Lib: return "lib " + target + argsText(args) + resultText(value);
        case Kind::Mgr: return "mgr " + member + argsText(args) + resultText(value);
        case Kind::Host:
            return "host " + member + (args.empty() ? std::string() : argsText(args)) + resultText(value);
    }
    return {};
}

void CallLog::add(Call call) {
    // Switching recording off silences onCall as well.
    if (!enabled) return;
    m_calls.push_back(std::move(call));
    // The callback gets a reference into the vector, which a later add() may move, so it must copy
    // what it wants to keep.
    if (onCall) onCall(m_calls.back());
}

std::vector<std::string> CallLog::lines() const {
    std::vector<std::string> out;
    out.reserve(m_calls.size());
    for (const auto& c : m_calls) out.push_back(c.text());
    return out;
}

std::vector<std::string> CallLog::linesFor(const std::vector<std::string>& targets) const {
    std::vector<std::string> out;
    for (const auto& c : m_calls) {
        for (const auto& t : targets) {
            if (c.target == t) {
                out.push_back(c.text());
                // Stops at the first match, so a name listed twice does not repeat the line. The
                // order is that of the log, not of the targets.
                break;
            }
        }
    }
    return out;
}

}  // namespace termix::recording
