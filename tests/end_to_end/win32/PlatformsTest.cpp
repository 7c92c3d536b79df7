// Every platform that the simulator can present, through every export of the built DLL.
#include <gmock/gmock.h>

#include "tests/common/SleepRecorder.h"
#include "tests/end_to_end/win32/DebuggerLog.h"
#include "tests/host/win32/Calls.h"
#include "tests/host/win32/World.h"

namespace test {
namespace {

using testing::HasSubstr;

struct Row {
    const char* platform;
    uint32_t detected;
    const char* detectedHex;  // as the log shows it
    int publicType;
    int init = 0;
    int list = 0;
    int install = 0;
    int passThrough = 0;
    int platformInfo = 0;
    int pending = 0;
    const char* failure = nullptr;  // a line of the permit or platform exports
};

constexpr Row rows[] = {
    {"FAM", 1, "01", 0, 0, 2, 2, 2, 0, 0,
     "[ERR] ovraGetPermitInfo: An error occurred when processing PermitInfos: Not implemented yet.:. "
     "Status: STATUS_ERROR.\n"},
    {"DOV", 2, "02", 1},
    {"WUL", 3, "03", 2},
    {"KIV", 4, "04", 3},
    {"WUL_QX8", 3, "03", 4},
    {"WUL_QX8_LITE", 3, "03", 4},
    {"ZEF", 6, "06", 5},
    {"MOQ", 7, "07", 6},
    {"HOZ", 8, "08", -3, 0, 0, 2, 0, 0, 0,
     "[ERR] getOvraPlatformTypeInternal: Exception occurred when getting Platform Type=Unknown platform type: 8\n"},
    {"RUP", 9, "09", 7},
    {"JOM", 10, "0a", 8},
    {"VUN", 11, "0b", 9},
    {"NEH", 12, "0c", 10},
    {"WIZ", 14, "0e", 12},
    {"YOF", 15, "0f", 13},
    {"RAV", 16, "10", 14},
    {"KUF", 17, "11", 15},
    {"FAZ", 18, "12", 16},
    {"BOM", 19, "13", 17},
    {"MUZ", 20, "14", 18},
    {"GOJ", 22, "16", 19},
    {"HAJ", 23, "17", 20},
    {"PEV", 24, "18", 21, 23},
    {"ROSU", 25, "19", 22},
    {"TOB", 26, "1a", 23},
    {"UNSERVED_28", 28, "1c", -3, 2, 2, 2, 2, 2, -3},
    {"UNSERVED_29", 29, "1d", -3, 2, 2, 2, 2, 2, -3},
};

class EachPlatform : public testing::TestWithParam<Row> {};

TEST_P(EachPlatform, GivesEachExportItsStatus) {
    const Row& row = GetParam();
    World world(row.platform, {.settings = DebuggerLog::everyLevel});
    const Library library;
    const DebuggerLog log(library);
    const SleepRecorder sleeps(library.module());
    world.firmware.grum1.needsPublicKey = true;
    const uint32_t installed = world.firmware.addPermit().id;

    EXPECT_EQ(library.ovraGetClientVersion().valid, 1);
    EXPECT_EQ(library.ovraGetPlatformType(), row.detected);
    EXPECT_EQ(library.ovraGetGlobalAttribute(0), row.publicType);
    EXPECT_EQ(library.ovraGetGlobalAttribute(1), row.pending);
    EXPECT_EQ(readPlatform(library), row.platformInfo);
    EXPECT_EQ(library.ovraInit(nullptr), row.init);
    EXPECT_EQ(library.ovraInitNLB(nullptr), row.init);
    EXPECT_EQ(library.ovraInitRV7(nullptr), 5);
    EXPECT_EQ(passThrough(library), row.passThrough);
    EXPECT_EQ(install(library), row.install);
    EXPECT_EQ(installIndirectly(library, world.server), row.install);
    EXPECT_EQ(world.firmware.permits.size(), row.install == 0 ? 3u : 1u);

    ovraPermitInfoArray* array = nullptr;
    ASSERT_EQ(library.ovraGetPermitInfo(&array), row.list);
    if (array) {
        ASSERT_EQ(array->count, world.firmware.permits.size());
        EXPECT_EQ(library.ovraGetPermitAttribute(array->permits[0], 0), static_cast<int32_t>(installed));
        EXPECT_EQ(library.ovraGetPermitInfoCapability(array->permits[0])->size, 20);
        EXPECT_EQ(library.ovraDestroyPermitInfo(array), 0);
    }

    // Only DOV and WUL have no group to name.
    for (const sim::ProxyCall& call : world.machine.proxyCalls()) {
        EXPECT_EQ(call.groupId, row.publicType <= 2 ? 0xFFFFFFFF : 0x1A2B3C4D);
    }
    EXPECT_THAT(world.firmware.complaints, testing::IsEmpty());
    EXPECT_THAT(world.server.complaints, testing::IsEmpty());

    const std::string lines = messagesOf(log.take());
    EXPECT_THAT(lines, HasSubstr(std::string("[DBG] ovraGetPlatformType: Determined platform type=0x") +
                                 row.detectedHex + "\n"));
    if (row.failure) {
        EXPECT_THAT(lines, HasSubstr(row.failure));
    }
}

INSTANTIATE_TEST_SUITE_P(Dll, EachPlatform, testing::ValuesIn(rows),
                         [](const auto& test) { return test.param.platform; });

TEST(Platforms, TheTableHasEveryOneThatAHubReveals) {
    for (const sim::Platform& platform : sim::platforms()) {
        const auto isThatOne = [&](const Row& row) { return row.platform == platform.name; };
        EXPECT_EQ(std::ranges::any_of(rows, isThatOne), platform.hasHub()) << platform.name;
    }
}

TEST(Platforms, AChipsetListServesTheFirmwareExportsButNotThePlatformType) {
    World world("KIV");
    world.machine.present({{sim::PciDevice::controllerHub("B402")}});
    const Library library;
    EXPECT_EQ(library.ovraGetGlobalAttribute(0), 3);
    EXPECT_EQ(library.ovraGetPlatformType(), 0u);
}

}  // namespace
}  // namespace test
