// Test double of the cursor calls: two system cursors, cursors from the toolkit's files, the current one.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "fakes/fake_base.h"
#include "platform/toolkit.h"

namespace termix::fakes {

class FakeToolkit;

class FakeCursors final : public ICursors, public FakeBase {
public:
    static constexpr HCURSOR kArrow = 1001;
    static constexpr HCURSOR kWait = 1002;

    // Cursor files are the toolkit's existing, loadable files (none without a toolkit).
    explicit FakeCursors(FakeToolkit* toolkit = nullptr) : m_toolkit(toolkit) {}

    HCURSOR LoadCursorA(int32_t instance, int32_t id) override;
    HCURSOR LoadCursorFromFileA(const std::u16string& path) override;
    HCURSOR GetCursor() override;
    HCURSOR SetCursor(HCURSOR cursor) override;

    // The file a handle was loaded from (empty for system cursors and unknown handles).
    std::u16string fileOf(HCURSOR cursor) const;

    HCURSOR current = kArrow;
    std::vector<HCURSOR> shown;  // every SetCursor argument, in order

private:
    FakeToolkit* m_toolkit;
    HCURSOR m_next = 2001;
    std::map<HCURSOR, std::u16string> m_files;
};

}  // namespace termix::fakes
