// The shared call recording: every call on a control, library, toolkit window or the manager,
// every property write and read, and every event, in order. Used by the test doubles and by the
// host's JSON trace.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace termix::recording {

// null (pictures, handles, omitted), Boolean, whole number, floating-point number, text.
using Value = std::variant<std::monostate, bool, int64_t, double, std::u16string>;

struct Call {
    enum class Kind { Call, Set, Get, Event, Lib, Mgr, Host };
    Kind kind = Kind::Call;
    std::string target;  // "RivetList", "SR", "frmTermix", "PrintDocString", "mgr" ...
    std::string member;  // "AddLink", "AbsoluteTimeout", "LinkClick" ...
    std::vector<Value> args;
    Value value;  // Set: the value written; Get: the value read; Call: the result (null when none)

    // Compact text for assertions:
    //   Call  RivetList.AddLink(0,3,1,1)        Call with result  SR.ConnectEngine("en-US",1)->true
    //   Set   SR.AbsoluteTimeout=30              Get  SR.EngineStatus->4096
    //   Event event RivetList.LinkClick(3,0,5,11,1)   Lib  lib PrintDocString(null,"text")
    //   Mgr   mgr ReportError(5,"back.bmp")      Host host Init->true
    // Texts in double quotes (UTF-8), Booleans true/false, null for none, doubles shortest form.
    std::string text() const;
};

class CallLog {
public:
    void add(Call call);
    const std::vector<Call>& calls() const { return m_calls; }
    // The text() of every call, in order.
    std::vector<std::string> lines() const;
    // Only the lines whose target is one of the given names (the mgr lines have target "mgr").
    std::vector<std::string> linesFor(const std::vector<std::string>& targets) const;
    void clear() { m_calls.clear(); }
    // Called for every call as it is added (the JSON trace writes it out at once).
    std::function<void(const Call&)> onCall;
    // While false, nothing is recorded (fixtures set up state quietly).
    bool enabled = true;

private:
    std::vector<Call> m_calls;
};

}  // namespace termix::recording
