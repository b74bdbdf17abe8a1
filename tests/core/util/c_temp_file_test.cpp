// CTempFile: the GUID's written form as 32 upper-case hexadecimal digits, "" without a GUID.
#include <gtest/gtest.h>

#include <set>

#include "controls/services.h"
#include "fakes/fake_system.h"
#include "util/c_temp_file.h"

namespace termix {
namespace {

// Checks how a GUID from the system service becomes a file name of 32 upper-case hexadecimal
// digits without braces or hyphens. Tests queue a GUID in the fake system, or let it supply its
// own, and read the result through name(). A failing GUID call or a missing service gives an empty
// name with S_OK, so a caller can't tell this from the status.
class TempFileTest : public testing::Test {
protected:
    void SetUp() override {
        Services s;
        s.system = &system;
        installServices(s);
    }
    void TearDown() override { installServices(Services{}); }

    std::u16string name() {
        // A starting text other than "" shows that the method writes its result even when the name
        // is empty.
        std::u16string text = u"unset";
        EXPECT_EQ(CTempFile::create()->CreateTempFileName(&text), S_OK);
        return text;
    }

    fakes::FakeSystem system;
};

TEST_F(TempFileTest, WritesTheFieldsInTheGuidsWrittenOrder) {
    // {0A1B2C3D-4E5F-6A7B-8C9D-A4B5C6D7E8F9}
    system.guids.push_back({0x0A1B2C3D, 0x4E5F, 0x6A7B, {0x8C, 0x9D, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}});
    EXPECT_EQ(name(), u"0A1B2C3D4E5F6A7B8C9DA4B5C6D7E8F9");
}

TEST_F(TempFileTest, PadsEveryFieldWithZeros) {
    // 43981 is 0xABCD and fills eight digits as 0000ABCD. The bytes 10 and 5 become 0A and 05;
    // without the padding the fields would run together and the length would vary.
    system.guids.push_back({43981, 0x0001, 0x0000, {10, 5, 255, 0, 1, 0x10, 0x0F, 0}});
    EXPECT_EQ(name(), u"0000ABCD0001000"
                      u"00A05FF00011"
                      u"00F00");
}

TEST_F(TempFileTest, TakesTheFieldsAsUnsigned) {
    // Values with the top bit set: treated as signed, they could turn negative or gain leading F
    // digits when widened.
    system.guids.push_back({0xFFFFFFFF, 0xFFFF, 0x8000, {0x80, 0, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(name(), u"FFFFFFFFFFFF80008000000000000000");
}

TEST_F(TempFileTest, NamesDifferAndHaveThirtyTwoHexDigits) {
    std::set<std::u16string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::u16string text = name();
        ASSERT_EQ(text.size(), 32u);
        for (char16_t c : text) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')) << char(c);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST_F(TempFileTest, FailingGuidCallGivesEmptyName) {
    system.guidStatus = E_FAIL;
    EXPECT_EQ(name(), u"");
}

TEST(TempFileWithoutSystem, GivesEmptyNameAndNoException) {
    // No system service at all, so the method has to check for it before asking for a GUID.
    installServices(Services{});
    std::u16string text = u"unset";
    EXPECT_EQ(CTempFile::create()->CreateTempFileName(&text), S_OK);
    EXPECT_EQ(text, u"");
}

TEST(TempFileInterface, IsReachedThroughItsDefaultInterface) {
    ComPtr<CTempFile> object = CTempFile::create();
    auto iface = queryInterface<_CTempFile>(object.get());
    EXPECT_TRUE(iface);
    EXPECT_EQ(object->CreateTempFileName(nullptr), E_POINTER);
}

}  // namespace
}  // namespace termix
