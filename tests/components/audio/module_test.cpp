// The sound devices' module as the audio layer opens it, and the module loader's reports.
#include <gtest/gtest.h>

#include <string>

#include "audio/system_devices.h"
#include "library/modules.h"

namespace termix::audio {
namespace {

TEST(DeviceModule, OpensOnceAndHandsOutTheSameDevices) {
    const SystemDevices* devices = systemDevices();
    ASSERT_NE(devices, nullptr);
    std::string why;
    EXPECT_EQ(modules::open<SystemDevices>(kAudioModule, kAudioModuleEntry, &why), devices);
    EXPECT_EQ(why, "");
}

TEST(DeviceModule, MissingModuleOrEntryIsReportedByName) {
    std::string why;
    EXPECT_EQ(modules::openEntry("libtermix-nothing.so", "entry", &why), nullptr);
    EXPECT_NE(why.find("libtermix-nothing.so is missing"), std::string::npos) << why;
    // Asked again, the same answer without a second search.
    why.clear();
    EXPECT_EQ(modules::openEntry("libtermix-nothing.so", "entry", &why), nullptr);
    EXPECT_NE(why.find("libtermix-nothing.so"), std::string::npos) << why;

    why.clear();
    EXPECT_EQ(modules::openEntry(kAudioModule, "no_such_entry", &why), nullptr);
    EXPECT_NE(why.find("has no entry no_such_entry"), std::string::npos) << why;
}

}  // namespace
}  // namespace termix::audio
