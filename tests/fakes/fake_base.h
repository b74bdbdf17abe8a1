// The shared base of the test doubles: per-member configurable failures, and a notice when a
// double is destroyed (so that the factory forgets controls the window has unloaded).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/failure.h"

namespace termix::fakes {

class FakeBase {
public:
    FakeBase() = default;
    FakeBase(const FakeBase&) = delete;
    FakeBase& operator=(const FakeBase&) = delete;
    virtual ~FakeBase() {
        if (onDestroyed) onDestroyed();
    }

    // From now on the member (its interface name: "LoadScript", "AbsoluteTimeout" for the
    // property, "PrintDocString") throws the failure; times < 0: every call, otherwise that many calls.
    void failOn(const std::string& member, Failure failure = Failure(err::kInvalidCall), int times = -1) {
        m_failures.insert_or_assign(member, Planned{std::move(failure), times});
    }
    void failOn(const std::string& member, int32_t number) { failOn(member, Failure(number)); }
    void stopFailing(const std::string& member) { m_failures.erase(member); }
    void stopFailingAll() { m_failures.clear(); }

    std::function<void()> onDestroyed;

protected:
    // Every member of a double starts with hit("Member"): throws when a failure is planned for it.
    void hit(const char* member) const {
        auto it = m_failures.find(member);
        if (it == m_failures.end()) return;
        Failure failure = it->second.failure;
        if (it->second.times > 0 && --it->second.times == 0) m_failures.erase(it);
        throw failure;
    }

private:
    struct Planned {
        Failure failure;
        int times;
    };
    mutable std::map<std::string, Planned, std::less<>> m_failures;
};

}  // namespace termix::fakes
