// Test double of the multimedia player control: keeps its properties and the commands it carried out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/mm_control.h"
#include "fakes/fake_control.h"

namespace termix::fakes {

class FakeToolkit;

class FakeMMControl final : public FakeControl<IMMControl> {
public:
    // Played files must exist in the toolkit (any file plays without a toolkit).
    explicit FakeMMControl(const Place& place = {}, FakeToolkit* toolkit = nullptr)
        : FakeControl(place), m_toolkit(toolkit) {}

    void setDeviceType(const std::u16string& type) override;
    void setFileName(const std::u16string& path) override;
    void setWait(bool w) override;
    // "Open", "Play", "Stop", "Close"; "Play" of an open, existing file adds it to played.
    void setCommand(const std::u16string& command) override;

    std::u16string deviceType;
    std::u16string fileName;
    bool wait = false;
    bool open = false;
    std::vector<std::u16string> commands;  // every command, in order
    std::vector<std::u16string> played;    // every file that played, in order
    std::function<void(const std::u16string& command)> onCommand;  // runs after each command

private:
    FakeToolkit* m_toolkit;
};

}  // namespace termix::fakes
