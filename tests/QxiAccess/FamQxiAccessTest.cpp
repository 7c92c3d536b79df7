#include <gmock/gmock.h>

#include <functional>

#include "QxiAccess/FamQxiAccessImpl.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"
#include "tests/common/ScriptedCaller.h"

namespace kobr {
namespace {

using namespace test;
using testing::EndsWith;
using testing::HasSubstr;

Bytes reply(uint32_t status, const Bytes& body = {}) {
    return join({hex("0001 0000 00000080"), le32(static_cast<uint32_t>(body.size() + 4)), le32(status), body});
}

// A licensing message whose header carries `status`.
Bytes message(size_t size, uint32_t status = 0) {
    return with(counting(size), 32, le32(status));
}

class FamAccess : public testing::Test {
protected:
    using Step = std::function<QXI_STATUS()>;

    ScriptedCaller& transport = *new ScriptedCaller;
    FamQxiAccessImpl access{std::unique_ptr<IDruvCaller>(&transport)};
    LogCapture log;

    const PermitDescriptor descriptor = {.permitType = 0x04030201,
                                         .featureId = 0x14131211,
                                         .VendorID = 0x2221,
                                         .DeviceID_JQD = 0x3231,
                                         .DeviceID_ZOV = 0x4241,
                                         .expirationOption = 0x51,
                                         .executionTime = 0x52,
                                         .flags = 0x53,
                                         .seconds = 0x64636261,
                                         .microseconds = 0x74737271};
    Bytes block = zeros(2000);
    BufferWriter out{block};
    bool flag = true;
    uint16_t number = 0xffff;
    PlatformInfo platform;
    std::vector<PermitInfo> permits;

    const Step create = [&] { return access.CreatePermit(descriptor, out, flag); };
    const Step exchange = [&] { return access.ExchangePermit(descriptor, out, flag); };
    const Step installCreated = [&] {
        return access.InstallCreatedPermit(descriptor, Buffer(counting(720)), out, flag);
    };
    const Step installExchanged = [&] {
        return access.InstallExchangedPermit(descriptor, Buffer(counting(748)), out, flag);
    };
    const Step recover = [&] { return access.RecoverPermit(descriptor, out); };
    const Step confirm = [&] { return access.ConfirmPermit(9, Buffer(counting(336))); };

    void answerWith(const ScriptedCaller::Reply& answer) {
        transport.replies = {answer};
        transport.requests.clear();
        log.lines.clear();
        out = BufferWriter(block);
        flag = true;
    }
};

TEST_F(FamAccess, ReadsThePlatform) {
    for (const auto& [flags, pending] : {std::pair("01", true), std::pair("fe", false)}) {
        answerWith(reply(0, join({hex("07 ffffff a1f5 01e0 01e1 ffff"), hex(flags), hex("ffffff")})));
        platform = {.DeviceID_NLB = 1, .CPUComplexID = 1};
        access.GetPlatformInfo(platform);
        EXPECT_EQ(transport.requests, std::vector<Bytes>{hex("0001 0000 00000001 00000000")});
        EXPECT_THAT(platform, testing::FieldsAre(7, 0xf5a1, 0xe001, 0xe101, 0, 0u, pending, PlatformType::FAM,
                                                 testing::ElementsAre(testing::FieldsAre(0, 0))));
        EXPECT_THAT(log.text(), HasSubstr("[INF] PrintPlatformInfo: "));
    }
}

TEST_F(FamAccess, ReadsThePermit) {
    answerWith(reply(0, counting(36)));
    access.GetPermitInfo(permits);
    EXPECT_EQ(transport.requests, std::vector<Bytes>{hex("0001 0000 00000003 00000000")});
    ASSERT_EQ(permits.size(), 1u);
    const PermitInfo& permit = permits[0];
    EXPECT_EQ(permit.PermitType, 0x04030201u);
    EXPECT_EQ(permit.FeatureID, 0x08070605u);
    EXPECT_THAT(permit.PsPermitTimeStamp, testing::FieldsAre(0x0c0b0a09u, 0x100f0e0du));
    EXPECT_THAT(permit.QxActivationTimeStamp, testing::FieldsAre(0x14131211u, 0x18171615u));
    EXPECT_EQ(permit.DeviceID_JQD, 0x1a19);
    EXPECT_EQ(permit.DeviceID_ZOV, 0x1c1b);
    EXPECT_EQ(permit.NumFeatureIds, 0x201f1e1du);
    EXPECT_EQ(permit.MtpExecutionTimeOption, 0x21);
    EXPECT_EQ(permit.ExpirationOption, 0x22);
    EXPECT_TRUE(permit.isActive);
}

TEST_F(FamAccess, LeavesOneZeroedRecordWhenNoPermitIsRead) {
    const struct {
        ScriptedCaller::Reply reply;
        std::optional<QxiException::QxiExceptionReason> reason;
    } cases[] = {
        {reply(7, counting(36)), std::nullopt},
        {reply(5, counting(36)), QxiException::CMD_FAILED},
        {std::nullopt, QxiException::DRUV_COMM_FAILED},
    };
    for (const auto& c : cases) {
        answerWith(c.reply);
        permits.clear();
        EXPECT_EQ(reasonOf([&] { access.GetPermitInfo(permits); }), c.reason);
        ASSERT_EQ(permits.size(), 1u);
        EXPECT_EQ(permits[0].FeatureID, 0u);
        EXPECT_FALSE(permits[0].isActive);
        if (c.reason) continue;
        EXPECT_EQ(log.lines.back(),
                  "[DBG] kobr::FamQxiAccessImpl::GetPermitInfo: There is no permit installed on this system.");
    }
}

TEST_F(FamAccess, ReadsAndWritesSystemIntegratorSlots) {
    answerWith(reply(0, hex("bc0a ffff ffffffff ffffffff")));
    EXPECT_TRUE(access.GetSystemIntegratorID(2, number));
    EXPECT_EQ(number, 0x0abc);
    EXPECT_EQ(transport.requests, std::vector<Bytes>{hex("0001 0000 00000008 04000000 02000000")});
    EXPECT_EQ(log.lines.back(),
              "[DBG] kobr::FamQxiAccessImpl::GetSystemIntegratorID: System Integrator ID for slot #2: 0x0ABC");

    answerWith(reply(14, hex("bc0a")));
    EXPECT_FALSE(access.GetSystemIntegratorID(2, number));
    EXPECT_EQ(number, 0);

    answerWith(reply(0, hex("0200 ffff")));
    access.SetSystemIntegratorID(0xbeef, number);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(transport.requests, std::vector<Bytes>{hex("0001 0000 00000007 04000000 efbe0000")});
    EXPECT_THAT(log.lines.back(), EndsWith("::SetSystemIntegratorID: System Integrator ID for slot #3: 0xBEEF"));
}

TEST_F(FamAccess, ARefusedQueryThrows) {
    const auto getPlatform = [&] { access.GetPlatformInfo(platform); };
    const auto getSlot = [&] { access.GetSystemIntegratorID(0, number); };
    const auto setSlot = [&] { access.SetSystemIntegratorID(1, number); };
    const struct {
        std::function<void()> query;
        uint32_t status;
        QxiException::QxiExceptionReason reason;
        const char* line;
    } cases[] = {
        {getPlatform, 64, QxiException::CMD_FAILED, "::GetPlatformInfo: Error: Internal Error"},
        {getSlot, 13, QxiException::GENERIC, "::GetSystemIntegratorID: Error : Pending Message Found"},
        {setSlot, 15, QxiException::SYS_INT_SLOT_FULL, "::SetSystemIntegratorID: Error: All three slots are used"},
        {setSlot, 14, QxiException::GENERIC, "::SetSystemIntegratorID: Error: Slot is empty"},
    };
    for (const auto& c : cases) {
        answerWith(reply(c.status));
        EXPECT_EQ(reasonOf(c.query), c.reason) << c.line;
        EXPECT_THAT(log.lines.back(), EndsWith(c.line));
        EXPECT_EQ(number, 0xffff);
    }
}

TEST_F(FamAccess, AsksTheUpdateClientForTheManagementState) {
    for (const auto& [state, result] : {std::pair(0u, 24u), {1, 25}, {2, 24}, {3, 25}, {0x101, 24}}) {
        answerWith(with(counting(52), 20, le32(state)));
        EXPECT_EQ(access.GetProvisioningState(), result) << state;
    }
    EXPECT_EQ(transport.requests, std::vector<Bytes>{hex("08000000")});
    EXPECT_EQ(transport.clients.back(), DruvClientType::TarfClient);

    for (const size_t size : {0, 51, 53}) {
        answerWith(zeros(size));
        EXPECT_EQ(reasonOf([&] { access.GetProvisioningState(); }), QxiException::GENERIC) << size;
    }
    EXPECT_EQ(log.text(), "[DBG] Unexpected response length. Expected: 52 Received: 53\n");
    EXPECT_EQ(reasonOf([&] { access.GetProvisioningState(); }), QxiException::DRUV_COMM_FAILED);
}

TEST_F(FamAccess, EachStepSendsItsRequestAndHandsOnItsFixedSize) {
    const Bytes m1 = join({hex("0001 0000 00000004 64000000"
                               "80 00 4800 58455624 00000100 64000000 00000000 61626364 71727374"
                               "00000000 00000000 00000000"),
                           zeros(32 + 4), hex("04 00 1800 01020304 11121314 2122 3132 4142 51 52 53 000000")});
    const struct {
        const char* dump;
        Step step;
        Bytes request;
        size_t messageSize;
        bool flag;
    } cases[] = {
        {"WYN_SEND_VEX_QX_CREATE_PERMIT_REQUEST", create, m1, 456, false},
        {"WYN_SEND_VEX_QX_EXCHANGE_PERMIT_REQUEST", exchange, with(m1, 40, hex("20")), 1104, false},
        {"WYN_SEND_VEX_PS_CREATE_PERMIT_RESPONSE", installCreated,
         join({hex("0001 0000 00000004 d0020000"), counting(720)}), 1104, false},
        {"WYN_SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE", installExchanged,
         join({hex("0001 0000 00000004 ec020000"), counting(748)}), 1104, false},
        {"WYN_GENERIC_CMD", recover, hex("0001 0000 00000005 00000000"), 1104, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dump);
        answerWith(reply(0, message(c.messageSize)));
        EXPECT_EQ(c.step(), 0u);
        EXPECT_EQ(transport.requests, std::vector<Bytes>{c.request});
        EXPECT_EQ(bytesOf(out.written()), message(c.messageSize));
        EXPECT_EQ(flag, c.flag);
        EXPECT_THAT(log.lines.front(), testing::StartsWith(std::string("[DBG] ") + c.dump + "\n-WYN_CMD_HEADER:"));

        // Only 12 refuses, and a short reply is filled with zeros.
        answerWith(reply(5, message(100)));
        EXPECT_EQ(c.step(), 0u);
        EXPECT_EQ(bytesOf(out.written()), resized(message(100), c.messageSize));

        answerWith(reply(12, message(72, 4)));
        EXPECT_EQ(c.step(), 13u);
        EXPECT_EQ(out.position(), 0u);
        EXPECT_THAT(log.lines.back(), EndsWith("Permit: VEX Error: Invalid Signature"));

        answerWith(reply(0, message(c.messageSize)));
        out = BufferWriter(block.data(), c.messageSize - 1);
        EXPECT_THROW(c.step(), BufferWriterException);

        answerWith(std::nullopt);
        EXPECT_EQ(reasonOf(c.step), QxiException::DRUV_COMM_FAILED);
    }
}

TEST_F(FamAccess, RecoveryTellsNothingPendingFromAMessageOfAnotherClass) {
    answerWith(reply(0, message(72, 11)));
    EXPECT_EQ(recover(), 7u);
    EXPECT_EQ(out.position(), 0u);

    answerWith(reply(0, message(1105)));
    EXPECT_EQ(reasonOf(recover), QxiException::PENDING_MESSAGE_OF_DIFFERENT_CLASS);
    answerWith(reply(0, message(1105)));
    EXPECT_EQ(reasonOf(exchange), QxiException::DRUV_COMM_FAILED);
}

TEST_F(FamAccess, AnyStatusRefusesAConfirmation) {
    answerWith(reply(0, message(72)));
    EXPECT_EQ(confirm(), 0u);
    EXPECT_EQ(transport.requests, std::vector<Bytes>{join({hex("0001 0000 00000004 50010000"), counting(336)})});
    EXPECT_EQ(log.lines.back(), "[INF] kobr::FamQxiAccessImpl::ConfirmPermit: Permit installation was successful");

    answerWith(reply(5, message(72, 12)));
    EXPECT_EQ(confirm(), 13u);
    EXPECT_EQ(log.lines.back(), "[DBG] kobr::FamQxiAccessImpl::ConfirmPermit: VEX Error: Trial permit not allowed");

    answerWith(Bytes());
    EXPECT_EQ(reasonOf(confirm), QxiException::DRUV_COMM_FAILED);
}

TEST_F(FamAccess, SendsNoServerMessageOfTheWrongSize) {
    const std::function<void()> steps[] = {
        [&] { access.InstallCreatedPermit(descriptor, Buffer(721), out, flag); },
        [&] { access.InstallExchangedPermit(descriptor, Buffer(720), out, flag); },
        [&] { access.ConfirmPermit(0, Buffer()); },
    };
    for (const auto& step : steps) EXPECT_EQ(failureOf<AssertException>(step), "Wrong request size");
    EXPECT_TRUE(transport.requests.empty());
}

TEST_F(FamAccess, RefusesWhatItDoesNotOfferWithoutAskingTheFirmware) {
    const Buffer bytes(720);
    BufferReader capability(bytes);
    std::vector<PermitInfoEx> list;
    const std::function<void()> notImplemented[] = {
        [&] { access.CreatePermit(M1Request(), capability, out, flag); },
        [&] { access.ExchangePermit(M1Request(), capability, out, flag); },
        [&] { access.ExchangeGrum(0, bytes, out); },
        [&] { access.InstallCreatedPermit(0, 24, bytes, out, flag); },
        [&] { access.InstallExchangedPermit(0, 24, bytes, out, flag); },
        [&] { access.RecoverPermit(0, 24, out); },
        [&] { access.GetPermitInfoExAllClasses(list); },
    };
    for (const auto& call : notImplemented) EXPECT_EQ(failureOf<Exception>(call), "Not implemented yet.:");
    EXPECT_THAT(failureOf<Exception>([&] { access.PassThrough({}, bytes, out); }),
                testing::AllOf(testing::StartsWith("KOBR\\QxiAccess\\FamQxiAccessImpl:"), EndsWith(":Not supported")));

    uint32_t groupId = 0;
    const std::function<void()> groupKey[] = {
        [&] { access.ExchangeGrum(descriptor, bytes, out); },
        [&] { access.GetOvraProvisioningState(); },
        [&] { access.GetPermitCapabilityDescSize(); },
        [&] { access.GetGrumClassId(); },
        [&] { access.GetGrumGroupID(groupId); },
    };
    for (const auto& call : groupKey) EXPECT_EQ(reasonOf(call), QxiException::OVRA2_NOT_SUPPORTED);
    EXPECT_EQ(log.text(),
              "[ERR] [0x_] GetOvraProvisioningState not supported by FAM\n"
              "[ERR] [0x_] This operation is not supported on FAM platform.\n"
              "[ERR] [0x_] This operation is not supported on FAM platform.\n"
              "[ERR] [0x_] his operation is not supported by FAM\n");

    EXPECT_EQ(access.IsPermitPendingApproval(platform), 10u);
    EXPECT_EQ(access.ApproveActivePermit(platform), 10u);
    EXPECT_FALSE(access.IsPermitDisabled({{.PermitAttribute = 0x0c}}));
    EXPECT_TRUE(transport.requests.empty());
    EXPECT_EQ(failureOf<AssertException>([] { FamQxiAccessImpl(nullptr); }), "Druv caller cannot be NULL");
}

}  // namespace
}  // namespace kobr
