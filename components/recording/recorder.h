// The one forwarding mechanism of the recording decorators: record a call, property write,
// property read or event under the decorator's target name, then forward it to the inner object.
//
// Order in the log: a call without a result and a property write are recorded before they are
// forwarded, so that anything the inner object raises meanwhile follows them; a call with a result
// and a property read are recorded when the inner object has answered. An exception of the inner
// object passes through unchanged; the call is still recorded (with a null result).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "recording/call_log.h"
#include "recording/value.h"

namespace termix::recording {

class Recorder {
public:
    Recorder(std::string target, CallLog& log) : m_target(std::move(target)), m_log(&log) {}

    const std::string& target() const { return m_target; }
    CallLog& log() const { return *m_log; }

    void add(Call::Kind kind, std::string_view member, std::vector<Value> args, Value value = {}) const {
        m_log->add(Call{kind, m_target, std::string(member), std::move(args), std::move(value)});
    }

    // A member call: forward() does the inner call; args are what the caller passed.
    template <typename F, typename... A>
    auto call(std::string_view member, F&& forward, const A&... args) const {
        return invoke(Call::Kind::Call, member, std::forward<F>(forward), {toValue(args)...});
    }
    // A library function call (Kind::Lib).
    template <typename F, typename... A>
    auto lib(std::string_view member, F&& forward, const A&... args) const {
        return invoke(Call::Kind::Lib, member, std::forward<F>(forward), {toValue(args)...});
    }
    // A property write.
    template <typename T, typename F>
    void set(std::string_view member, const T& value, F&& forward) const {
        add(Call::Kind::Set, member, {}, toValue(value));
        forward();
    }
    // A property read.
    template <typename F>
    auto get(std::string_view member, F&& forward) const {
        try {
            auto result = forward();
            add(Call::Kind::Get, member, {}, toValue(result));
            return result;
        } catch (...) {
            add(Call::Kind::Get, member, {});
            throw;
        }
    }
    // An event handler that records the event with its arguments, then runs handler (when bound).
    template <typename... A>
    std::function<void(A...)> event(std::string member, std::function<void(A...)> handler) const {
        return [log = m_log, target = m_target, member = std::move(member),
                handler = std::move(handler)](A... args) {
            log->add(Call{Call::Kind::Event, target, member, {toValue(args)...}, {}});
            if (handler) handler(args...);
        };
    }

private:
    template <typename F>
    auto invoke(Call::Kind kind, std::string_view member, F&& forward, std::vector<Value> args) const {
        using R = std::invoke_result_t<F&>;
        if constexpr (std::is_void_v<R>) {
            add(kind, member, std::move(args));
            forward();
        } else {
            try {
                R result = forward();
                add(kind, member, std::move(args), toValue(result));
                return result;
            } catch (...) {
                add(kind, member, std::move(args));
                throw;
            }
        }
    }

    std::string m_target;
    CallLog* m_log;
};

}  // namespace termix::recording
