#include "firmware/commands/FeatureId.h"
#include "tests/firmware/commands/Rig.h"

namespace kobr {
namespace {

using namespace test;
using testing::Each;
using testing::EndsWith;

PermitDescriptor descriptor() {
    return {.permitType = 0x0a0b0c0d,
            .featureId = 0x1a1b1c1d,
            .complexFeatureId = Buffer(counting(32)),
            .VendorID = 0xf5a1,
            .DeviceID_NLB = 0xe202,
            .CPUComplexID = 0x2a2b2c2d,
            .expirationOption = 0xee,
            .deletionPeriod = 0xd1,
            .executionTime = 0xee,
            .flags = 0x40,
            .classId = 2,
            .ConfirmationRequired = true,
            .seconds = 0x11223344,
            .microseconds = 0x55667788};
}

TEST(DescriptorForms, BuildTheCapabilityAndTheRequest) {
    const Bytes chipset = hex("0400 1400 0d0c0b0a 1d1c1b1a a1f5 0000 02e2 0000");
    const Bytes shortCpu =
        join({hex("0400 6c00 0d0c0b0a"), zeros(44), counting(32), hex("a1f5"), zeros(18), hex("2d2c2b2a")});
    const Bytes longCpu = join({hex("0400 b804 0d0c0b0a 01000000 2d2c2b2a"), zeros(52), hex("02e2"), zeros(74),
                                counting(32), hex("a1f5"), zeros(1026), hex("02000000")});
    for (const CommandSet set : earlySets) {
        const struct {
            decltype(&FirmwareApi::createCpuPermit) form;
            uint32_t messageCommand, subject;
            Bytes capability;
        } cases[] = {
            {&FirmwareApi::createChipsetPermit, 0, 2, chipset},
            {&FirmwareApi::exchangeChipsetPermit, 0x20, 2, chipset},
            {&FirmwareApi::createCpuPermit, 0, 2, set == Dov ? shortCpu : longCpu},
            {&FirmwareApi::exchangeCpuPermit, 0x20, set == QX8 ? 0u : 2u, set == Dov ? shortCpu : longCpu},
        };
        for (const auto& c : cases) {
            Rig rig(set, {reply(messageHeader(), 12)});
            EXPECT_EQ((*rig.api.*c.form)(rig.caller, descriptor(), rig.out, rig.flag), 13u);
            const Bytes& sent = rig.caller.requests.at(0);
            EXPECT_EQ(Bytes(sent.begin() + 36, sent.end()),
                      join({hex("44332211 88776655"), le32(c.messageCommand), zeros(40), le32(c.subject),
                            hex(set == QX8 ? "d1004000" : "00004000"), c.capability}));
        }
    }
}

TEST(DescriptorForms, RefuseAFeatureIdThatIsTooLong) {
    PermitDescriptor tooLong = descriptor();
    tooLong.complexFeatureId = Buffer(33);
    for (const CommandSet set : earlySets) {
        Rig rig(set);
        EXPECT_THROW(rig.api->createCpuPermit(rig.caller, tooLong, rig.out, rig.flag), BufferWriterException);
        EXPECT_THROW(rig.api->exchangeCpuPermit(rig.caller, tooLong, rig.out, rig.flag), BufferWriterException);
        EXPECT_THAT(rig.caller.requests, testing::IsEmpty());
    }
}

TEST(DescriptorForms, TheLaterStepsNameTheClassAndItsCapacity) {
    for (const CommandSet set : earlySets) {
        Rig rig(set);
        const Buffer message(permitMessage);
        const auto expect = [&](uint8_t classId, const char* title, auto step) {
            const int capacity = classId == 0 ? 1120 : set == Dov ? 1376 : 3680;
            rig.log.lines.clear();
            reasonOf(step);
            EXPECT_EQ(rig.caller.requests.back().at(12), classId) << title;
            EXPECT_THAT(rig.log.text(), testing::HasSubstr(title));
            EXPECT_THAT(rig.log.text(), testing::HasSubstr("expected size: " + std::to_string(capacity))) << title;
        };
        expect(0, "CREATE", [&] { rig.api->installCreatedChipsetPermit(rig.caller, message, rig.out, rig.flag); });
        expect(2, "CREATE", [&] { rig.api->installCreatedCpuPermit(rig.caller, message, rig.out, rig.flag); });
        expect(0, "EXCHANGE", [&] { rig.api->installExchangedChipsetPermit(rig.caller, message, rig.out, rig.flag); });
        expect(2, "EXCHANGE", [&] { rig.api->installExchangedCpuPermit(rig.caller, message, rig.out, rig.flag); });
        expect(0, "GENERIC_CMD", [&] { rig.api->recoverChipsetPermit(rig.caller, rig.out); });
        expect(2, "GENERIC_CMD", [&] { rig.api->recoverCpuPermit(rig.caller, rig.out); });
    }
    Rig rig(QX8, {messageReply(96), messageReply(96)});
    rig.api->exchangeChipsetGrum(rig.caller, Buffer(grumMessage), rig.out);
    rig.api->exchangeCpuGrum(rig.caller, Buffer(grumMessage), rig.out);
    EXPECT_EQ(rig.caller.requests[0][12], 0);
    EXPECT_EQ(rig.caller.requests[1][12], 2);
}

TEST(FeatureId, IsEmptyOr64Digits) {
    const auto api = makeCommandSet(Dov);
    const std::string digits = std::string(58, '0') + "09aFfA";
    Buffer id;
    EXPECT_TRUE(api->decodeFeatureId(id, digits));
    for (const std::string& text :
         {digits.substr(1), digits + "00", "0g" + digits.substr(2), "-1" + digits.substr(2), '\0' + digits.substr(1)}) {
        EXPECT_FALSE(api->decodeFeatureId(id, text)) << text;
    }
    EXPECT_EQ(bytesOf(id), join({zeros(29), hex("09affa")}));
    EXPECT_TRUE(api->decodeFeatureId(id, ""));
    EXPECT_EQ(bytesOf(id), zeros(32));

    EXPECT_THROW(commands::HexEncodedToByteArray("00", nullptr), AssertException);
    EXPECT_THROW(commands::HexEncodedToByteArray("0", id.data()), AssertException);
    EXPECT_THROW(commands::HexEncodedToByteArray(digits + "00", id.data()), AssertException);
}

TEST(TargetDevice, IsTheOtherHubOnDovAndTheProductsLater) {
    const auto dov = makeCommandSet(Dov);
    EXPECT_EQ(dov->getTargetDeviceId(0xe201, 7), 0xe202);
    EXPECT_EQ(dov->getTargetDeviceId(0xe202, 7), 0xe201);
    EXPECT_EQ(dov->getTargetDeviceId(0xe203, 7), 0xe203);
    for (const CommandSet set : {Wul, QX8}) {
        EXPECT_EQ(makeCommandSet(set)->getTargetDeviceId(0xe201, 0), 0xe201);
        EXPECT_EQ(makeCommandSet(set)->getTargetDeviceId(0xe201, 7), 7);
    }
}

Bytes pluginReply(uint32_t result, const Bytes& data = {}) {
    return reply(join({counting(8), le32(result), data}));
}

TEST(PluginCommands, FindTheActivePermit) {
    for (const CommandSet set : earlySets) {
        Rig rig(set, {pluginReply(0, le32(300)), pluginReply(7, le32(1)), pluginReply(10), reply({}, 10),
                      pluginReply(0, le32(9))});
        uint32_t id = 0;
        const auto ask = [&] { return rig.api->getActivePermit(rig.caller, {2, 5}, id); };
        EXPECT_EQ(ask(), 0u);
        EXPECT_EQ(rig.caller.requests[0], command(set, "0000000b 0c000000 0200 0500 02000000 00000000 00000000"));
        EXPECT_EQ(rig.log.lines.back(), "[DBG] kobr::" + nameOf(set) +
                                            "FirmwareApi::getActivePermit: Active permit ID for class (2,5) is 300");
        EXPECT_EQ(ask(), 7u);
        EXPECT_EQ(id, 300u);
        EXPECT_EQ(reasonOf(ask), QxiException::UNSUPPORTED_VEX_STATUS);
        EXPECT_THAT(rig.log.lines.back(),
                    EndsWith(set == QX8 ? "code: a <0x0a [VEX_STATUS_NOT_SUPPORTED]>" : "code: 0xa <Not Supported>"));
        EXPECT_EQ(reasonOf(ask), QxiException::CMD_FAILED);
        EXPECT_THAT(rig.log.lines.back(),
                    EndsWith(set == QX8 ? "<0x0a [VEX_STATUS_NOT_SUPPORTED]> (0xa)" : "<Not Supported>."));
        EXPECT_EQ(rig.api->getActivePermit(rig.caller, {0, 0}, id), set == QX8 ? 7u : 0u);
        EXPECT_EQ(rig.caller.requests.size(), set == QX8 ? 4u : 5u);
    }
}

TEST(PluginCommands, AskForAndGiveApproval) {
    for (const CommandSet set : earlySets) {
        Rig rig(set, {pluginReply(0x11), pluginReply(0x12), reply({}, 1), pluginReply(0x13)});
        const PlatformInfo platform = {.CPUComplexID = 0x0a0b0c0d};
        const auto ask = [&] { return rig.api->isPermitPendingApproval(rig.caller, platform); };
        EXPECT_EQ(ask(), 17u);
        EXPECT_EQ(ask(), 18u);
        EXPECT_EQ(ask(), 10u);
        EXPECT_EQ(reasonOf(ask), set == QX8 ? QxiException::GENERIC : QxiException::UNSUPPORTED_VEX_STATUS);
        EXPECT_THAT(rig.log.lines.back(), EndsWith(set == QX8 ? "Response code = <0x13>." : "Response code = <19>."));
        EXPECT_EQ(rig.caller.requests.back(),
                  command(set, "0000000b 10000000 0200 0000 03000000 04000000 00000000 0d0c0b0a"));

        rig.caller.replies = {pluginReply(0x13), reply({}, 1), pluginReply(0)};
        const auto approve = [&] { return rig.api->approveActivePermit(rig.caller, platform); };
        EXPECT_EQ(approve(), 19u);
        EXPECT_EQ(approve(), 10u);
        EXPECT_EQ(reasonOf(approve), QxiException::GENERIC);
        EXPECT_EQ(rig.caller.requests.back(),
                  command(set, "0000000b 10000000 0200 0000 04000000 04000000 00000000 0d0c0b0a"));
    }
}

TEST(ManagementQueries, ReadThePybState) {
    const Bytes provisioned = reply(le32(0x100));
    const struct {
        Bytes reply;
        uint32_t state;
        const char* log;
    } answers[] = {
        {provisioned, 20, "[DBG] PYB_STATUS_SUCCESS\n"},
        {reply(le32(0)), 21, "[DBG] PYB_STATUS_SUCCESS\n"},
        {Bytes(), 21, "[DBG] Read bytes = 0. Message was blocked. PYB is not provisioned\n"},
        {reply({}, 2), 21, "[DBG] Response status: PYB_STATUS_NOT_READY\n"},
    };
    Rig rig(Dov);
    const auto ask = [&] { return rig.api->getPybProvisioningState(rig.caller); };
    for (const auto& c : answers) {
        rig.caller.replies = {c.reply};
        rig.log.lines.clear();
        EXPECT_EQ(ask(), c.state) << c.log;
        EXPECT_EQ(rig.log.text(), c.log);
    }
    const struct {
        Bytes reply;
        const char* log;
    } odd[] = {
        {with(reply({}, 2), 8, le32(3)), "[DBG] Unexpected length of the message.\n"},
        {reply(zeros(8)), "[DBG] Unexpected Length in header. Expected: 8, Received: 12\n"},
        {reply(le32(1), 1), "[DBG] Unexpected PYB status\n"},
    };
    for (const auto& c : odd) {
        rig.caller.replies = {c.reply};
        rig.log.lines.clear();
        EXPECT_EQ(reasonOf(ask), QxiException::GENERIC) << c.log;
        EXPECT_EQ(rig.log.text(), c.log);
    }
    for (size_t size = 1; size < provisioned.size(); ++size) {
        rig.caller.replies = {resized(provisioned, size)};
        EXPECT_EQ(failureOf<BufferReaderException>(ask), cutShort) << size;
    }
    EXPECT_THAT(rig.caller.requests, Each(hex("0101 0000 11000004 00000000")));
    EXPECT_THAT(rig.caller.clients, Each(DruvClientType::WobeClient));
}

TEST(ManagementQueries, FindTheNefoStateBehindTheConnectivityData) {
    const auto data = [](std::string_view entries, uint8_t lastByte) {
        return reply(join({counting(16), hex("0200 aaaa ffffffff 0100 bb"), hex(entries), zeros(15), {lastByte}}));
    };
    const char* twoEntries = "02000000 ffffffff 0000 ffffffff 0300 cccccc";
    const struct {
        Bytes reply;
        uint32_t state;
        const char* log;
    } answers[] = {
        {data(twoEntries, 1), 22, ""},
        {data(twoEntries, 0), 23, ""},
        {data("ffffffff", 0), 23, ""},
        {Bytes(), 23,
         "[DBG] JOV_GET_DATA_FOR_CONNECTIVITY_SERVICE_V2_REQUEST returned an empty DRUV response (bytes read = 0). "
         "NEFO is not provisioned\n"},
        {reply({}, 0x10), 22, ""},
    };
    Rig rig(QX8);
    const auto ask = [&] { return rig.api->getNefoProvisioningState(rig.caller); };
    for (const auto& c : answers) {
        rig.caller.replies = {c.reply};
        rig.log.lines.clear();
        EXPECT_EQ(ask(), c.state) << c.log;
        EXPECT_EQ(rig.log.text(), c.log);
    }
    rig.caller.replies = {reply({}, 1), data("ffffff7f", 1)};
    rig.log.lines.clear();
    EXPECT_EQ(reasonOf(ask), QxiException::GENERIC);
    EXPECT_EQ(rig.log.text(), "[DBG] Unexpected response status\n");
    EXPECT_THROW(ask(), BufferReaderException);
    for (size_t size = 1; size < data(twoEntries, 1).size(); ++size) {
        rig.caller.replies = {resized(data(twoEntries, 1), size)};
        EXPECT_THROW(ask(), BufferReaderException) << size;
    }
    EXPECT_THAT(rig.caller.requests, Each(hex("0101 0000 0d000009 00000000")));
    EXPECT_THAT(rig.caller.clients, Each(DruvClientType::WobeClient));
}

}  // namespace
}  // namespace kobr
