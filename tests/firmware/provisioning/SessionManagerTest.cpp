#include "firmware/provisioning/SessionManager.h"

#include <gmock/gmock.h>

#include "tests/common/Failure.h"
#include "tests/firmware/provisioning/Rig.h"

namespace kobr {
namespace {

using namespace test;
using qxi::MessageSet;
using testing::ElementsAre;

constexpr Polling once{0, 0};
constexpr const char* cutShort = "KOBR\\SupportCore\\Buffer:29:Unable to cast - not enough data in the buffer";

TEST(StatusQuery, NamesItsSigmaVersion) {
    ScriptedCaller caller{statusReply(0), statusReply(0), statusReply(0)};
    for (const SigmaVersion* version : {&sigma10, &sigma11, &sigma20}) {
        SessionManager(caller, *version, MessageSet::qx9).waitForProvisioningStatus(once);
    }
    EXPECT_THAT(caller.requests,
                ElementsAre(hex("0003 0000 00000014 10000000 0000 0000  05000100 00000000 00000000 00000000"),
                            hex("0003 0000 00000014 10000000 0000 0000  00000300 00000000 00000000 00000000"),
                            hex("0003 0000 00000014 10000000 0000 0000  00000400 00000000 00000000 00000000")));
    EXPECT_THAT(caller.clients, testing::Each(DruvClientType::VexClient));
}

TEST(StatusQuery, EachVersionReadsItsOwnBitsOfTheStateWord) {
    constexpr uint32_t invalid = 0;
    const struct {
        uint32_t word;
        uint32_t results[3];  // Sigma 1.0, 1.1 and 2.0
    } cases[] = {
        {0x00, {26, 26, 26}},
        {0x01, {29, 26, 29}},
        {0x02, {27, 26, 27}},
        {0x03, {31, 26, 31}},
        {0x04, {invalid, 26, invalid}},
        {0x08, {invalid, 29, 28}},
        {0x0A, {invalid, 29, 27}},
        {0x10, {invalid, 27, 26}},
        {0x18, {invalid, 31, 28}},
        {0x20, {invalid, invalid, 26}},
        {0x40, {invalid, 28, 26}},
        {0x50, {invalid, 27, 26}},
        {0xFFFFFF80, {invalid, 26, 26}},
    };
    for (const auto& c : cases) {
        const uint32_t* expected = c.results;
        for (const SigmaVersion* version : {&sigma10, &sigma11, &sigma20}) {
            SCOPED_TRACE(std::string(version->name) + ", word 0x" + toHex(c.word));
            // The fields that nothing reads are not zero.
            ScriptedCaller caller{
                join({counting(12), le32(0), counting(8), le32(0), counting(4), le32(c.word), le32(0xFEDCBA98), {1}})};
            GrumState state = {};
            const auto reason = reasonOf(
                [&] { state = SessionManager(caller, *version, MessageSet::qx12).waitForProvisioningStatus(once); });

            EXPECT_EQ(state.status, *expected);
            if (*expected++ == invalid) {
                EXPECT_EQ(reason, QxiException::GRUM_PROVISION_FAILED);
            } else {
                EXPECT_EQ(state.groupId, 0xFEDCBA98);
            }
        }
    }
}

TEST(StatusQuery, LogsEachTry) {
    ScriptedCaller caller{statusReply(0x03, 0xABC), statusReply(0x08, 0xABC)};
    SleepRecorder sleeps;
    LogCapture log;
    SessionManager(caller, sigma20, MessageSet::qx12).waitForProvisioningStatus(fastPolling);
    EXPECT_EQ(log.text(),
              "[DBG] Checking certificate status for Sigma 1.x\n"
              "[INF] GID=0xabc (GID=2748)\n"
              "[DBG] Get provisioning status for Sigma 2.0 - processing response\n"
              "[INF] Provisioning status: 0x03 [KOLMYR_PROVISIONING_IN_PROGRESS]\n"
              "[INF] oVRA operation in progress, waiting 5s for the next status check. Current try: 2\n"
              "[DBG] Checking certificate status for Sigma 1.x\n"
              "[INF] GID=0xabc (GID=2748)\n"
              "[DBG] Get provisioning status for Sigma 2.0 - processing response\n"
              "[INF] Provisioning status: 0x00 [KOLMYR_PROVISIONING_COMPLETE]\n");
}

TEST(StatusQuery, OnlyQx8DumpsTheStateAndOnlyOfSigma11) {
    const auto logOf = [](const SigmaVersion& version, MessageSet messageSet, uint32_t word) {
        ScriptedCaller caller{statusReply(word, 0xABC)};
        LogCapture log;
        SessionManager(caller, version, messageSet).waitForProvisioningStatus(once);
        return log.text();
    };
    EXPECT_EQ(logOf(sigma11, MessageSet::qx8, 0x42),
              "[DBG] Checking certificate status for Sigma 1.x\n"
              "[INF] GID=0xabc (GID=2748)\n"
              "[DBG] Get provisioning status for Sigma 1.1 - processing response (SessMgr status: 0x00 "
              "[SESSMGR_STATUS_SUCCESS]).\n"
              "[INF] Provisioning status: 0x00 [KOLMYR_PROVISIONING_COMPLETE]\n"
              "[DBG] Got GRUM state response:\n"
              "\tSessMgr status:  0x00 [SESSMGR_STATUS_SUCCESS]\n"
              "\tGRUM 1.0 status: 0x02 [KOLMYR_NO_PUB_KOLMYR_KEY]\n"
              "\tGRUM 1.1 status: 0x00 [KOLMYR_PROVISIONING_COMPLETE]\n"
              "\tRekeyNeeded: 1\n"
              "\tGID        : 0xabc\n");
    for (const auto& text : {logOf(sigma11, MessageSet::qx8, 0x10), logOf(sigma10, MessageSet::qx8, 0),
                             logOf(sigma11, MessageSet::qx11, 0x42)}) {
        EXPECT_THAT(text, testing::Not(testing::HasSubstr("Got GRUM")));
    }
}

TEST(StatusQuery, AFailureEndsProvisioningWithoutAGroup) {
    const struct {
        const char* platform;
        ScriptedCaller::Reply reply;
        const char* outcome;
        const char* line;
    } cases[] = {
        {qx9, std::nullopt, "DRUV_COMM_FAILED", "[ERR] MalCommand failed."},
        {qx8Sigma10, with(zeros(16), 12, {9}), "CMD_FAILED",
         "[ERR] oVRA error occured: 0x09 [VEX_STATUS_SUCCESS_REBOOT]"},
        {qx11, with(with(zeros(40), 12, {9}), 24, {5}), "CMD_FAILED",
         "[ERR] oVRA error occured: 0x09 [VEX_STATUS_RESERVED]"},
        {qx12, with(zeros(40), 24, {7}), "SESSMGR_CMD_FAILED",
         "[ERR] Session Manager error occured: 0x07 [string representation not defined for this value of enum "
         "kobr::qxi::qx12::SESSMGR_STATUS]"},
        {qx10, statusReply(0x38), "GRUM_PROVISION_FAILED",
         "[ERR] Unexpected response status: 0x07 [string representation not defined for this value of enum "
         "kobr::qxi::qx9::KOLMYR_PROVISIONING_STATUS]"},
    };
    for (const auto& c : cases) {
        Rig rig(c.platform);
        rig.caller.replies = {c.reply};
        EXPECT_EQ(rig.outcome(), c.outcome);
        EXPECT_EQ(rig.log.lines.back(), c.line);
        EXPECT_EQ(rig.caller.requests.size(), 1u) << c.line;
        EXPECT_FALSE(rig.identity.groupIdKnown) << c.line;
    }
}

TEST(SessionManager, RefusesEveryReplyThatIsCutShort) {
    Rig rig(qx9);
    for (size_t size = 0; size < 40; ++size) {
        rig.caller.replies = {zeros(size)};
        EXPECT_EQ(failureOf<BufferReaderException>([&] { rig.provision(); }), cutShort) << size;
    }
    for (size_t size = 0; size < 32; ++size) {
        rig.caller.replies = {statusReply(0x10), Bytes(size, 1)};
        EXPECT_EQ(failureOf<BufferReaderException>([&] { rig.provision(); }), cutShort) << size;
    }
}

TEST(SessionManager, OnlyItsOwnRefusalOfCertificatesIsAResult) {
    const Bytes refusal = with(zeros(32), 24, {6});
    const struct {
        ScriptedCaller::Reply reply;
        const char* outcome;
        const char* line;
    } cases[] = {
        {std::nullopt, "DRUV_COMM_FAILED", "[ERR] MalCommand failed."},
        {with(refusal, 12, {3}), "CMD_FAILED",
         "[ERR] oVRA error occured: 0x03 [VEX_STATUS_INVALID_MESSAGE], SessMgr status: 0x06 "
         "[SESSMGR_STATUS_ALREADY_PROVISIONED]"},
        {refusal, "27",
         "[DBG] Command succeeded. oVRA status: 0x00 [VEX_STATUS_SUCCESS], SessMgr status: 0x06 "
         "[SESSMGR_STATUS_ALREADY_PROVISIONED]"},
    };
    for (const auto& c : cases) {
        Rig rig(qx9);
        rig.caller.replies = {statusReply(0x10), c.reply};
        EXPECT_EQ(rig.outcome(), c.outcome);
        EXPECT_THAT(rig.log.lines, testing::Contains(c.line));
        EXPECT_TRUE(rig.identity.groupIdKnown);
    }
}

}  // namespace
}  // namespace kobr
