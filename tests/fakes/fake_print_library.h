// Test double of the print library: keeps what was printed; failOn("PrintDocString") makes it fail.
#pragma once

#include <string>
#include <vector>

#include "controls/rich_text_library.h"
#include "fakes/fake_base.h"

namespace termix::fakes {

class FakePrintLibrary final : public IPrintLibrary, public FakeBase {
public:
    struct Job {
        HWND window;
        std::string text;  // UTF-8
    };

    void PrintDocString(HWND window, const std::string& text) override {
        hit("PrintDocString");
        printed.push_back({window, text});
    }

    std::vector<Job> printed;
};

}  // namespace termix::fakes
