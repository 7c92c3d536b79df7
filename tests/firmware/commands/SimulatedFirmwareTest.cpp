#include "simulator/firmware/Firmware.h"
#include "simulator/firmware/PermitServer.h"
#include "tests/firmware/commands/Rig.h"

namespace kobr {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::IsEmpty;

const std::pair<CommandSet, const char*> platforms[] = {{Dov, "DOV"}, {Wul, "WUL"},  {QX8, "WUL_QX8"}, {QX8, "KIV"},
                                                        {QX9, "ZEF"}, {QX10, "JOM"}, {QX11, "NEH"},    {QX12, "TOB"}};

// A command set between the simulator's firmware and its server, neither of which may complain.
struct Platform : Rig {
    Platform(CommandSet set, const char* name, uint16_t classId = 0)
        : Rig(set, {}, static_cast<PlatformType>(sim::platformNamed(name).code)), firmware(name) {
        caller.otherwise = [this](DruvClientType client, const Bytes& bytes) {
            return firmware.handle(static_cast<sim::Client>(client), 0, bytes);
        };
        request.classId = classId;
        capability = sim::capabilityFor(firmware.platform(), classId);
    }
    ~Platform() {
        EXPECT_THAT(firmware.complaints, IsEmpty());
        EXPECT_THAT(server.complaints, IsEmpty());
    }

    Bytes serverAnswer() { return server.answer(output()).message; }

    // From M1 to M3.
    void install(bool created) {
        ASSERT_EQ(created ? create() : exchange(), 0u);
        if (flag) {
            ASSERT_EQ(exchangeGrum(serverAnswer()), 0u);
        }
        ASSERT_EQ(created ? installCreated(serverAnswer()) : installExchanged(serverAnswer()), 0u);
    }

    bool reportsPendingMessage() {
        PlatformInfo info;
        api->getPlatformDetails(caller, info);
        return info.PendingMessage;
    }

    sim::Firmware firmware;
    sim::PermitServer server;
};

TEST(SimulatedFirmware, ListsAPermitThatWasCreatedAndThenExchanged) {
    for (const auto& [set, name] : platforms) {
        for (const uint16_t classId : {0, 1, 2}) {
            Platform platform(set, name, classId);
            uint32_t featureId = 1;
            for (const bool created : {true, false, false}) {
                platform.capability = sim::capabilityFor(platform.firmware.platform(), classId, ++featureId);
                platform.server.containerFirst = featureId % 2;
                platform.install(created);
                EXPECT_FALSE(platform.flag);
                EXPECT_EQ(platform.confirm(platform.serverAnswer()), 0u);

                std::vector<uint32_t> ids;
                platform.api->getClassPermitIDs(platform.caller, {classId, 0}, ids);
                ASSERT_THAT(ids, testing::ElementsAre(0x101));
                Buffer payload;
                PermitInfoHeader header;
                platform.api->getPermitInfo(platform.caller, 0x101, classId, payload, header);
                EXPECT_EQ(bytesOf(payload), platform.capability);
                EXPECT_EQ(uint32_t{header.PsSeconds}, 0x11223344u);
                platform.request.permitId = 0x101;
            }
        }
    }
}

TEST(SimulatedFirmware, HasAnInterruptedTransactionToRecoverOnce) {
    for (const auto& [set, name] : platforms) {
        Platform platform(set, name, 2);
        platform.install(true);
        platform.output();
        EXPECT_TRUE(platform.reportsPendingMessage());
        EXPECT_EQ(reasonOf([&] { platform.api->recoverPermit(platform.caller, 0, 20, platform.out); }),
                  QxiException::PENDING_MESSAGE_OF_DIFFERENT_CLASS);
        ASSERT_EQ(platform.recover(), 0u);
        EXPECT_EQ(platform.confirm(platform.serverAnswer()), 0u);
        EXPECT_FALSE(platform.reportsPendingMessage());
        EXPECT_EQ(platform.recover(), 7u);
    }
}

TEST(SimulatedFirmware, EndsATransactionEarlyWhenItIsShortOrThePlatformRevoked) {
    for (const auto& [set, name] : platforms) {
        if (set < QX8) continue;
        Platform platform(set, name);
        platform.firmware.shortTransactions = true;
        platform.install(true);
        EXPECT_TRUE(platform.flag);
        EXPECT_FALSE(platform.reportsPendingMessage());
        platform.output();

        platform.firmware.grum1.revoked = true;
        ASSERT_EQ(platform.create(), 0u);
        EXPECT_EQ(platform.exchangeGrum(platform.serverAnswer()), 30u);
        EXPECT_EQ(platform.firmware.permits.size(), 1u);
    }
}

TEST(SimulatedFirmware, IsAskedForItsGroupOnlyOnce) {
    for (const auto& [set, name] : platforms) {
        if (set < QX8) continue;
        Platform platform(set, name);
        platform.firmware.grum1.groupId = 1234;
        uint32_t groupId = 0;
        EXPECT_EQ(platform.api->getGrumGroupID(platform.caller, groupId), 26u);
        EXPECT_EQ(groupId, 1234u);
        const std::string origin = "kobr::" + nameOf(set == QX10 ? QX9 : set) + "FirmwareApi::";
        EXPECT_THAT(platform.log.text(),
                    HasSubstr("[INF] " + origin + "getGrumGroupID: Calling getOvraProvisioningState()"));
        EXPECT_THAT(
            platform.log.text(),
            HasSubstr(set == QX12 ? "[DBG] [0x_] Starting provisioning with GRUM 1 and GRUM2.0 certificates...\n"
                                  : origin + "getOvraProvisioningState: "));

        platform.log.lines.clear();
        platform.firmware.grum1.groupId = groupId = 0;
        EXPECT_EQ(platform.api->getGrumGroupID(platform.caller, groupId), 0u);
        EXPECT_EQ(groupId, 1234u);
        EXPECT_EQ(platform.log.text(), "[DBG] " + origin + "getGrumGroupID: Platform GRUM group ID=1234\n");
    }
}

TEST(SimulatedFirmware, AnswersTheOtherCommandsOfTheEarlyGenerations) {
    for (const auto& [set, name] : platforms) {
        if (set > QX8) continue;
        Platform platform(set, name);
        FirmwareApi& api = *platform.api;
        uint16_t slot = 0, id = 0;
        api.setSystemIntegratorID(platform.caller, 0x0abc, slot);
        EXPECT_EQ(slot, 1);
        EXPECT_TRUE(api.getSystemIntegratorID(platform.caller, 0, id));
        EXPECT_EQ(id, 0x0abc);

        platform.firmware.pyb = platform.firmware.nefo = sim::Management::Provisioned;
        EXPECT_EQ(api.getPybProvisioningState(platform.caller), 20u);
        EXPECT_EQ(api.getNefoProvisioningState(platform.caller), 22u);

        platform.firmware.awaitsApproval = true;
        const PlatformInfo info = {.CPUComplexID = platform.firmware.cpuComplexId};
        EXPECT_EQ(api.isPermitPendingApproval(platform.caller, info), 18u);
        EXPECT_EQ(api.approveActivePermit(platform.caller, info), 19u);
    }
}

}  // namespace
}  // namespace kobr
