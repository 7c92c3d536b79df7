#include <gmock/gmock.h>

#include <typeindex>

#include "Support/ConfigMemory.h"
#include "firmware/DovFirmwareApi.h"
#include "firmware/QX8FirmwareApi.h"
#include "firmware/QX9FirmwareApi.h"
#include "firmware/WulFirmwareApi.h"
#include "tests/QxiAccess/SimulatedAccess.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"

namespace kobr {
namespace {

using namespace test;
using Lines = std::vector<std::string>;

std::type_index classOf(const FirmwareApi& firmwareApi) {
    return typeid(firmwareApi);
}

// What CreateFirmwareApi itself logged at the info level.
Lines choicesIn(const LogCapture& log) {
    const std::string prefix = "[INF] kobr::QxiAccessFactory::CreateFirmwareApi: ";
    Lines choices;
    for (const std::string& line : log.lines) {
        if (line.starts_with(prefix)) choices.push_back(line.substr(prefix.size()));
    }
    return choices;
}

PlatformType typeReportedBy(FirmwareApi& firmwareApi, IDruvCaller& transport) {
    PlatformInfo info;
    firmwareApi.getPlatformDetails(transport, info);
    return info.Type;
}

TEST(QxiAccessFactory, GivesEachPlatformTheCommandSetOfItsGeneration) {
    const struct {
        std::type_index commandSet;
        const char* logged;
        std::vector<const char*> platforms;
    } generations[] = {
        {typeid(QX8FirmwareApi), " QX8FirmwareAPI", {"KIV", "MOQ", "HOZ", "VUN"}},
        {typeid(QX9FirmwareApi), " QX9FirmwareAPI", {"ZEF", "RUP"}},
        {typeid(QX10FirmwareApi), " QX10FirmwareAPI", {"JOM"}},
        {typeid(QX11FirmwareApi), " QX11FirmwareAPI", {"NEH", "FEQ", "WIZ", "YOF", "RAV", "KUF", "ROSU", "RV7"}},
        {typeid(QX12FirmwareApi), " QX12FirmwareAPI", {"FAZ", "BOM", "MUZ", "GOJ", "HAJ", "PEV", "TOB"}},
    };
    for (const auto& generation : generations) {
        for (const std::string name : generation.platforms) {
            SCOPED_TRACE(name);
            sim::Firmware firmware(name);
            const auto platform = static_cast<PlatformType>(firmware.platform().code);
            ScriptedCaller transport;
            connect(transport, firmware);
            LogCapture log;
            const auto firmwareApi = QxiAccessFactory::CreateFirmwareApi(platform, transport);
            EXPECT_EQ(classOf(*firmwareApi), generation.commandSet);
            EXPECT_EQ(choicesIn(log), Lines{"Using " + name + generation.logged});
            EXPECT_TRUE(transport.requests.empty());
            EXPECT_EQ(typeReportedBy(*firmwareApi, transport), platform);
        }
    }
}

TEST(QxiAccessFactory, GivesDovsCommandSetToEveryOtherPlatform) {
    for (const uint32_t code : {2, 0, 1, 5, 21, 28}) {
        ScriptedCaller transport;
        LogCapture log;
        EXPECT_EQ(classOf(*QxiAccessFactory::CreateFirmwareApi(PlatformType{code}, transport)), typeid(DovFirmwareApi))
            << code;
        EXPECT_EQ(choicesIn(log), Lines{"Using default - DovFirmwareApi"}) << code;
    }
}

TEST(QxiAccessFactory, AsksWulWhichFirmwareItCarries) {
    const Lines qx7 = {"GetPlatformInfo.Version: << 02; (2 -> QX7, 3 -> QX8)", "Using WulFirmwareApi"};
    const struct {
        const char* platform;
        bool knowsExtendedDetails;
        std::type_index commandSet;
        PlatformType type;
        Lines log;
    } cases[] = {
        {"WUL", true, typeid(WulFirmwareApi), PlatformType::WUL, qx7},
        {"WUL", false, typeid(WulFirmwareApi), PlatformType::WUL, qx7},
        {"WUL_QX8",
         true,
         typeid(QX8FirmwareApi),
         PlatformType::WUL_QX8,
         {"GetPlatformInfo.Version: << 03; (2 -> QX7, 3 -> QX8)", "Using WUL_QX8 QX8FirmwareAPI"}},
        {"WUL_QX8_LITE",
         true,
         typeid(QX8FirmwareApi),
         PlatformType::WUL_QX8,
         {"GetPlatformInfo did not succeed - probably QX8-lite.", "QX8-lite confirmed",
          "Using WUL_QX8 QX8FirmwareAPI"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        sim::Firmware firmware(c.platform);
        firmware.knowsExtendedDetails = c.knowsExtendedDetails;
        ScriptedCaller transport;
        connect(transport, firmware);
        LogCapture log;
        const auto firmwareApi = QxiAccessFactory::CreateFirmwareApi(PlatformType::WUL, transport);
        EXPECT_EQ(classOf(*firmwareApi), c.commandSet);
        EXPECT_EQ(choicesIn(log), c.log);
        EXPECT_EQ(typeReportedBy(*firmwareApi, transport), c.type);
    }
}

TEST(QxiAccessFactory, FailsOnAWulThatAnswersAsNeitherGeneration) {
    ScriptedCaller silent;
    EXPECT_EQ(reasonOf([&] { QxiAccessFactory::CreateFirmwareApi(PlatformType::WUL, silent); }),
              QxiException::DRUV_COMM_FAILED);

    ScriptedCaller version4 = {std::nullopt, std::nullopt, with(zeros(32), 17, hex("04")), zeros(88)};
    EXPECT_EQ(failureOf<AssertException>([&] { QxiAccessFactory::CreateFirmwareApi(PlatformType::WUL, version4); }),
              "Unexpected version number");
}

TEST(QxiAccessFactory, RefusesAPlatformThatItDoesNotServe) {
    ConfigMemory config;
    for (const uint32_t code : {5, 21, 28, 29, 1000}) {
        LogCapture log;
        EXPECT_EQ(reasonOf([&] { QxiAccessFactory::CreateQxiAccess(config, PlatformType{code}); }),
                  QxiException::UNKNOWN_PLATFORM)
            << code;
        EXPECT_THAT(log.lines,
                    testing::ElementsAre(
                        testing::StartsWith("[INF] kobr::QxiAccessFactory::CreateQxiAccess: DETECTED_PLATFORM: 0x"),
                        "[DBG] kobr::QxiAccessFactory::CreateQxiAccess: Unknown platform."));
    }
}

}  // namespace
}  // namespace kobr
