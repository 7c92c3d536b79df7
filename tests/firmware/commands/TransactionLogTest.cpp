// The lines of each step of a transaction. The tests of the dumps show all that follows a dump's title.
#include "tests/firmware/commands/Rig.h"

namespace kobr {
namespace {

using namespace test;
using testing::HasSubstr;

// With "@" for the origin's class.
std::string logOfEveryStep(CommandSet set) {
    const Bytes full = messageReply(1120);
    Rig rig(set, {set < QX8 ? messageReply(472, 0x82) : messageReply(864), full, full, full, full,
                  reply(messageHeader(11)), reply(messageHeader()), messageReply(96)});
    rig.create();
    rig.exchange();
    rig.installCreated();
    rig.installExchanged();
    rig.recover();
    rig.recover();
    rig.confirm();
    if (set >= QX8) rig.exchangeGrum();

    std::string text = "\n" + rig.headlines();
    const std::string origin = "kobr::" + nameOf(std::min(set, QX9)) + "FirmwareApi::";
    for (size_t at; (at = text.find(origin)) != text.npos;) text.replace(at, origin.size(), "@");
    for (size_t at; (at = text.find(" \n")) != text.npos;) text.erase(at, 1);
    return text;
}

TEST(TransactionLog, OfDovAndWul) {
    std::string expected = R"(
[INF] @createPermit: Preparing SEND_VEX_QX_CREATE_PERMIT_REQUEST
[INF] @createPermit: -WYN_CMD_HEADER:
[INF] @createPermit:   Class: 3
[INF] @createPermit: -VEX_PERMIT_FEATURES:
[INF] @createPermit: RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST
[INF] @exchangePermit: Preparing SEND_VEX_QX_EXCHANGE_PERMIT_REQUEST
[INF] @exchangePermit: -WYN_CMD_HEADER:
[INF] @exchangePermit: -VEX_MESSAGE_HEADER:
[INF] @exchangePermit:   PermitHandle: 0x00000003
[INF] @exchangePermit: -VEX_PERMIT_FEATURES:
[DBG] ExchangePermitReq status=0
[INF] @exchangePermit: RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST
[INF] @installCreatedPermit: SEND_VEX_PS_CREATE_PERMIT_RESPONSE
[DBG] Create PermitInstalledRsp status=0
[INF] @installCreatedPermit: RECEIVE_VEX_PS_PERMIT_INSTALLED
[INF] @installExchangedPermit: SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE
[INF] @installExchangedPermit: RECEIVE_VEX_PS_PERMIT_INSTALLED
[INF] @recoverPermit: WYN_GENERIC_CMD
[INF] @recoverPermit: RECEIVE_VEX_PS_PERMIT_INSTALLED
[DBG] RecoverPermit() - Pending message found!
[INF] @recoverPermit: WYN_GENERIC_CMD
[INF] @recoverPermit: RECEIVE_VEX_PS_PERMIT_INSTALLED
[DBG] @recoverPermit: RecoverPermit() - no pending message found
[INF] @confirmPermit: WYN_SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE
[INF] @confirmPermit: WYN_VEX_GENERIC_RSP
[INF] @confirmPermit: Permit installation was successful
)";
    EXPECT_EQ(logOfEveryStep(Dov), expected);

    for (const char* onlyOnDov : {"[INF] @createPermit: Preparing", "[DBG] ExchangePermitReq", "[DBG] Create Permit"}) {
        const size_t start = expected.find(onlyOnDov);
        expected.erase(start, expected.find('\n', start) + 1 - start);
    }
    EXPECT_EQ(logOfEveryStep(Wul), expected);
}

TEST(TransactionLog, OfQX8) {
    EXPECT_EQ(logOfEveryStep(QX8), R"(
[DBG] QX8FirmwareApi::isSigmaSessionRequired called. PermiClass: 3.
[INF] @isSigmaSessionRequired: QX8FirmwareApi::isSigmaSessionRequired: Result: true.
[INF] @createPermit: Preparing SEND_VEX_QX_CREATE_PERMIT_REQUEST
[INF] @createPermit: -VEX_CMD_HEADER:
[INF] @createPermit:   Class: 0x0003, SubClass: 0x0000
[INF] @createPermit: -VEX_PERMIT_FEATURES:
[INF] @createPermit: RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST
[DBG] QX8FirmwareApi::isSigmaSessionRequired called. PermiClass: 3.
[INF] @isSigmaSessionRequired: QX8FirmwareApi::isSigmaSessionRequired: Result: true.
[INF] @exchangePermit: Preparing SEND_VEX_QX_EXCHANGE_PERMIT_REQUEST
[INF] @exchangePermit: -VEX_CMD_HEADER:
[INF] @exchangePermit: -VEX_MESSAGE_HEADER:
[INF] @exchangePermit:   PermitHandle: 0xa1a2a3a4
[INF] @exchangePermit: -VEX_PERMIT_FEATURES:
[INF] @exchangePermit: RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST
[INF] @installCreatedPermit: SEND_VEX_PS_CREATE_PERMIT_RESPONSE
[INF] @wasShortTransaction: Vex message header flags: 0x0. Short transaction used: false
[INF] @installCreatedPermit: RECEIVE_VEX_PS_PERMIT_INSTALLED
[DBG] QX8FirmwareApi::installExchangedPermit called.
[INF] @installExchangedPermit: SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE
[INF] @wasShortTransaction: Vex message header flags: 0x0. Short transaction used: false
[INF] @installExchangedPermit: RECEIVE_VEX_PS_PERMIT_INSTALLED
[INF] @recoverPermit: VEX_GENERIC_CMD
[INF] @recoverPermit: RECEIVE_VEX_PS_PERMIT_INSTALLED
[DBG] RecoverPermit() - Pending message found!
[INF] @recoverPermit: VEX_GENERIC_CMD
[INF] @recoverPermit: RECEIVE_VEX_PS_PERMIT_INSTALLED
[DBG] @recoverPermit: RecoverPermit() - no pending message found
[INF] @confirmPermit: SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE_WYN
[INF] @confirmPermit: SEND_VEX_MESSAGE_RSP
[INF] @confirmPermit: Permit installation was successful
[INF] @exchangeGrum: SEND_VEX_QX_EXCHANGE_GRUM_REQUEST
[INF] [0x_] -VEX_RSP_HEADER:
[INF] [0x_] byStatus: 0x00 [VEX_STATUS_SUCCESS]
[INF] [0x_] -VEX_MESSAGE_HEADER:
[DBG] RECEIVE_VEX_QX_EXCHANGE_GRUM_REQUEST
)");
}

TEST(TransactionLog, OfQX9AndLater) {
    const std::string valid = R"(
[INF] @isValidResponse: Current status: 0x00 [VEX_STATUS_SUCCESS]
[INF] @isValidResponse: VEX status: 0x00 [VEX_STATUS_SUCCESS]
[INF] @isValidResponse: -VEX_MESSAGE_HEADER:)";
    const std::string installed = R"(
[INF] @wasShortTransaction: Vex message header flags: 0x0. Short transaction used: false)" +
                                  valid + R"(
[INF] @installPermit: RECEIVE_VEX_PS_PERMIT_INSTALLED)";
    const std::string expected = R"(
[INF] @createPermit: Preparing SEND_VEX_QX_CREATE_PERMIT_REQUEST
[INF] @createPermit: -VEX_CMD_HEADER:
[INF] @createPermit:   Class: 0x0003, SubClass: 0x0000
[INF] @createPermit: -VEX_PERMIT_FEATURES:)" +
                                 valid + R"(
[INF] @createPermit: RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST
[INF] @exchangePermit: Preparing SEND_VEX_QX_EXCHANGE_PERMIT_REQUEST
[INF] @exchangePermit: -VEX_CMD_HEADER:
[INF] @exchangePermit: -VEX_MESSAGE_HEADER:
[INF] @exchangePermit:   PermitHandle: 0xa1a2a3a4
[INF] @exchangePermit: -VEX_PERMIT_FEATURES:)" +
                                 valid + R"(
[INF] @exchangePermit: RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST
[INF] @installPermit: VEX_SEND_PS_CREATE_PERMIT_RESPONSE)" +
                                 installed + R"(
[INF] @installPermit: VEX_SEND_PS_EXCHANGE_PERMIT_RESPONSE)" +
                                 installed + R"(
[INF] @recoverPermit: VEX_GENERIC_CMD
[INF] @recoverPermit: RECEIVE_VEX_PS_PERMIT_INSTALLED
[DBG] QX9FirmwareApi::recoverPermit: Pending message found!
[INF] @recoverPermit: VEX_GENERIC_CMD
[INF] @recoverPermit: RECEIVE_VEX_PS_PERMIT_INSTALLED
[DBG] QX9FirmwareApi::recoverPermit: No pending message found.
[INF] @confirmPermit: VEX_SEND_PS_PERMIT_INSTALLED_RESPONSE
[INF] @confirmPermit: SEND_VEX_MESSAGE_RSP
[INF] @confirmPermit: Permit installation was successful
[INF] @exchangeGrum: VEX_SEND_EXCHANGE_GRUM_REQUEST)" +
                                 valid + R"(
[INF] @exchangeGrum: VEX_RECEIVE_EXCHANGE_GRUM_RSP
)";
    EXPECT_EQ(logOfEveryStep(QX9), expected);
    EXPECT_EQ(logOfEveryStep(QX12), expected);
}

TEST(TransactionLog, OfAReplyThatQX9Refuses) {
    Rig rig(QX9, {reply(join({messageHeader(4), hex("0aff")}), 12)});
    rig.create();
    EXPECT_THAT(rig.headlines(), testing::EndsWith(R"(
[ERR] kobr::QX9FirmwareApi::isValidResponseSize: Invalid response size: 90. Expected at least: 864
[INF] kobr::QX9FirmwareApi::isValidResponseSize: -VEX_RSP_HEADER:
[INF] kobr::QX9FirmwareApi::isValidResponseSize: byStatus: 0xc
[ERR] kobr::QX9FirmwareApi::isValidResponse: Invalid reponse size. Checking rest of data recieved from FW.
[INF] kobr::QX9FirmwareApi::isValidResponse: Current status: 0x0c [VEX_STATUS_PENDING_MESSAGE_FOUND]
[ERR] kobr::QX9FirmwareApi::isValidResponse: Invalid status. Expected: VEX_STATUS_SUCCESS (0x0)
[INF] kobr::QX9FirmwareApi::isValidResponse: VEX status: 0x04 [VEX_STATUS_INVALID_SIGNATURE]
[INF] kobr::QX9FirmwareApi::isValidResponse: -VEX_MESSAGE_HEADER:)"
                                                   " "
                                                   R"(
[INF] kobr::QX9FirmwareApi::isValidResponse: Remaining data: 0AFF
[ERR] kobr::QX9FirmwareApi::createPermit: Invalid response returned from QXI
)"));
}

TEST(TransactionLog, ShowsARequestInTheFormOfItsGeneration) {
    const struct {
        CommandSet set;
        const char *beginning, *features;
    } cases[] = {
        {Dov, "[DBG] -CPU_VEX_CAPABILITY_CS_FSKU_FEATURE:\n", "  Expiration: 0\n  FeatureFlags: 0\n\n"},
        {Wul, "[DBG] -CPU_VEX_CAPABILITY_CS_FSKU_FEATURE:\n", "  Expiration: 0\n  FeatureFlags: 0\n  Period: 0\n"},
        {QX8, "[DBG] QX8FirmwareApi::createCpuPermit called.\n[DBG] -VEX_CAPABILITY_DESC_CPU_VLR:\n",
         "SubClass: 0x0000\n\n[INF] kobr::QX8FirmwareApi::createPermit: -VEX_PERMIT_FEATURES:\n"},
    };
    for (const auto& c : cases) {
        Rig rig(c.set);
        reasonOf([&] { rig.api->createCpuPermit(rig.caller, {}, rig.out, rig.flag); });
        EXPECT_THAT(rig.log.text(), testing::StartsWith(c.beginning));
        EXPECT_THAT(rig.log.text(), HasSubstr(c.features));
    }
}

}  // namespace
}  // namespace kobr
