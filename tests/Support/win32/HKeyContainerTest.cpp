#include <gmock/gmock.h>

#include "Support/win32/HKeyContainer.h"
#include "SupportCore/Exception.h"
#include "tests/Support/win32/ScratchHive.h"
#include "tests/common/Bytes.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"
#include "tests/common/win32/Intercept.h"

namespace kobr {
namespace {

using namespace test;
using testing::ElementsAre;

void store(DWORD type, const Bytes& data) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, L"Relay", L"Value", type, data.data(), data.size());
}

class Registry : public testing::Test {
protected:
    Registry() {
        store(REG_SZ, hex("7800 0000"));
        key.InitFromString("Relay");
    }

    ScratchHive hive;
    HKeyContainer key;
    LogCapture log;
    std::string text = "untouched";
    uint32_t number = 0xAAAAAAAA;
};

TEST_F(Registry, TriesBothViewsBeforeItGivesUpOnAKey) {
    std::vector<REGSAM> asked;
    const auto open = INTERCEPT(RegOpenKeyExW, [&](auto, HKEY, const wchar_t*, DWORD, REGSAM access, HKEY*) {
        asked.push_back(access);
        return ERROR_FILE_NOT_FOUND;
    });
    EXPECT_EQ(failureOf<std::exception>([] { HKeyContainer().InitFromString("Gone"); }), "Could not obtain HKEY");
    EXPECT_THAT(asked, ElementsAre(0x20019, 0x20119));
    EXPECT_EQ(log.text(), "[DBG] kobr::HKeyContainer::InitFromString: Could not obtain HKEY to <Gone>.\n");
}

TEST_F(Registry, ReadsATextUpToItsTerminatorOrItsEnd) {
    const std::pair<const char*, std::string> cases[] = {
        {"6100 6200 0000 6300", "ab"}, {"6100 6200", "ab"}, {"6100 62", "a"}, {"", ""}};
    for (const auto& [data, expected] : cases) {
        store(REG_BINARY, hex(data));
        EXPECT_EQ(key.GetValueString("Value", &text), 0);
        EXPECT_EQ(text, expected);
        EXPECT_EQ(log.lines.back(),
                  "[DBG] kobr::HKeyContainer::GetValueString: GetValueString success. Value=<" + expected + ">.");
    }
    store(REG_SZ, hex("6100 2d4e 0000"));
    EXPECT_EQ(failureOf<Exception>([&] { key.GetValueString("Value", &text); }),
              "Unicode installation path detected, terminating process.:");
}

TEST_F(Registry, LeavesTheOutputAloneWhenATextGrowsBetweenTheTwoReads) {
    const auto query = INTERCEPT(RegQueryValueExW, [](auto real, auto... arguments) {
        const LSTATUS status = real(arguments...);
        store(REG_SZ, hex("6100 6200 6300 0000"));
        return status;
    });
    EXPECT_EQ(key.GetValueString("Value", &text), 234);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(log.text(), "[DBG] kobr::HKeyContainer::GetValueString: GetValueString failed.\n");
}

TEST_F(Registry, ReadsANumberOfAtMostFourBytes) {
    store(REG_QWORD, hex("01000000 00000000"));
    EXPECT_EQ(key.GetValueDword("Value", &number), 234);
    EXPECT_EQ(number, 0xAAAAAAAA);
    store(REG_BINARY, hex("3412"));
    EXPECT_EQ(key.GetValueDword("Value", &number), 0);
    EXPECT_EQ(number, 0xAAAA1234);
    store(REG_DWORD, hex("ffffffff"));
    EXPECT_EQ(key.GetValueDword("Value", &number), 0);
    EXPECT_EQ(log.lines.front(),
              "[DBG] kobr::HKeyContainer::GetValueDword: GetValueDword for value <Value> failed to read.");
    EXPECT_EQ(log.lines.back(),
              "[VER] kobr::HKeyContainer::GetValueDword: Value <Value> read successfully. Value=<-1>.");
}

TEST_F(Registry, ReportsAMissingValueByItsStatus) {
    EXPECT_EQ(key.GetValueString("Gone", &text), 2);
    EXPECT_EQ(key.GetValueDword("Gone", &number), 2);
    EXPECT_EQ(log.text(),
              "[DBG] kobr::HKeyContainer::GetValueString: GetValueString failed.\n"
              "[DBG] kobr::HKeyContainer::GetValueDword: Value <Gone> not read.\n"
              "[DBG] kobr::HKeyContainer::GetValueDword: GetValueDword for value <Gone> failed to read.\n");
}

}  // namespace
}  // namespace kobr
