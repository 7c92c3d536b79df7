#include "tests/transport/win32/TransportFixture.h"

#include "Support/ConfigMemory.h"
#include "SupportCore/ResourceException.h"
#include "SupportCore/Singleton.h"
#include "transport/DruvCallerFactory.h"
#include "transport/win32/MalCommandSocket.h"

namespace kobr {
namespace {

using namespace test;
using testing::HasSubstr;

struct CallerFactory : DeviceFixture {
    std::unique_ptr<IDruvCaller> create() { return DruvCallerFactory::CreateDruvCaller(given, PlatformType::RV7); }
    bool choosesRelay() { return dynamic_cast<MalCommandSocket*>(create().get()) != nullptr; }

    ConfigMemory given;
    ConfigMemory published;
    Singleton<IConfig> singleton{&published};
};

TEST_F(CallerFactory, ChoosesTheDeviceOnlyForAPublishedZero) {
    given.setString("UseDruvServer", "0");
    given.setString("FirmwareCallAttempts", "of no concern to the relay");
    EXPECT_TRUE(choosesRelay());
    EXPECT_EQ(log.lines.back(), "[INF] kobr::DruvCallerFactory::CreateDruvCaller: Using MalCommandSocket (TCP/IP)");

    given.setString("FirmwareCallAttempts", "1");
    const struct {
        const char* text;
        bool relay;
        bool readable;
    } cases[] = {
        {"0", false, true},     {" 0 for now", false, true}, {"1", true, true},
        {"false", true, false}, {"2", true, false},          {"", true, false},
    };
    for (const auto& c : cases) {
        log.lines.clear();
        published.setString("UseDruvServer", c.text);
        EXPECT_EQ(choosesRelay(), c.relay) << c.text;
        EXPECT_EQ(
            log.text().find("[DBG] Exception occured while reading from config: Resource exception of type 257") ==
                std::string::npos,
            c.readable)
            << c.text;
    }
}

TEST_F(CallerFactory, TellsTheRelayThePlatform) {
    machine.relay().install();
    machine.relay().start();
    EXPECT_TRUE(call(*create()));
    EXPECT_EQ(machine.commands().at(0).header, hex("01000000 00000000 00000000 03000000 1b000000"));
}

TEST_F(CallerFactory, GivesTheDeviceItsSettings) {
    published.setString("UseDruvServer", "0");
    published.setString("FirmwareCallAttempts", "5");
    create();
    EXPECT_THAT(log.text(),
                HasSubstr("FirmwareCallAttempts=8, FirmwareCallRetryDelay=10s, FirmwareSendTimeout=90000ms, "
                          "FirmwareReceiveTimeout=90000ms.\n"));

    const auto waitsOfACommand = [&](const char* sendTimeout, const char* receiveTimeout) {
        given.setString("FirmwareSendCommandTimeout", sendTimeout);
        given.setString("FirmwareReceiveResponseTimeout", receiveTimeout);
        std::vector<DWORD> waits;
        const auto patch = INTERCEPT(WaitForSingleObject, [&](auto real, HANDLE object, DWORD timeout) {
            waits.push_back(timeout);
            return real(object, timeout);
        });
        reply = {};
        EXPECT_TRUE(call(*create()));
        return waits;
    };
    // For the mutex, the two controls, the write and the read.
    EXPECT_THAT(waitsOfACommand("60000", "70000"),
                testing::ElementsAre(INFINITE, 1'800'000, 1'800'000, 60'000, 70'000));
    EXPECT_THAT(waitsOfACommand("0", "0"), testing::ElementsAre(INFINITE, 4294967266, 4294967266, INFINITE, INFINITE));
    EXPECT_EQ(machine.commands().back().platform, 27u);

    given.setString("FirmwareCallTimeout", "2");
    given.setString("FirmwareCallAttempts", "4 times");
    machine.present({.rv7Interface = false});
    const SleepRecorder sleeps;
    EXPECT_FALSE(call(*create()));
    EXPECT_EQ(sleeps.milliseconds, Sleeps({2000, 2000, 2000}));
}

TEST_F(CallerFactory, RefusesASettingOutsideItsRange) {
    published.setString("UseDruvServer", "0");
    const struct {
        std::string key;
        int64_t lowest, highest;
    } settings[] = {
        {"FirmwareCallTimeout", 0, 10},
        {"FirmwareCallAttempts", 1, 24},
        {"FirmwareSendCommandTimeout", 0, 180'000},
        {"FirmwareReceiveResponseTimeout", 0, 180'000},
    };
    for (const auto& setting : settings) {
        const auto refusalOf = [&](const std::string& text) -> uint32_t {
            given.setString(setting.key, text);
            try {
                create();
                return 0;
            } catch (const ConfigError& error) {
                EXPECT_EQ(error.GetParts(), std::vector({setting.key, text}));
                return error.GetResourceId();
            }
        };
        SCOPED_TRACE(setting.key);
        EXPECT_EQ(refusalOf("many"), 257u);
        EXPECT_EQ(refusalOf("4294967297"), 257u);
        EXPECT_EQ(refusalOf(std::to_string(setting.lowest - 1)), 344u);
        EXPECT_EQ(refusalOf(std::to_string(setting.highest + 1)), 345u);
        EXPECT_EQ(refusalOf(std::to_string(setting.lowest)), 0u);
        EXPECT_EQ(refusalOf(std::to_string(setting.highest)), 0u);
    }
}

}  // namespace
}  // namespace kobr
