#include <gmock/gmock.h>

#include "tests/firmware/provisioning/Rig.h"

namespace kobr {
namespace {

using namespace test;
using testing::Contains;
using testing::IsEmpty;

constexpr auto initializing = sim::Identity::Busy::Initializing;
constexpr auto provisioning = sim::Identity::Busy::Provisioning;
constexpr unsigned forever = 1000;

// The lines that name an operation of the command set, without its namespace.
std::string storyOf(const Rig& rig) {
    std::string story;
    for (const std::string& line : rig.log.lines) {
        if (line.compare(6, 8, "kobr::QX") == 0) story += line.substr(0, 6) + line.substr(12) + "\n";
    }
    return story;
}

TEST(Provisioning, EachGenerationTakesItsOwnPath) {
    const auto all = {qx8Sigma10, qx8Sigma11, qx9, qx10, qx11};
    const auto upToQx10 = {qx8Sigma10, qx8Sigma11, qx9, qx10};
    const struct {
        const char* name;
        std::vector<const char*> platforms;
        sim::Identity start;
        const char* outcome;
        Sleeps sleeps;
        unsigned queries;
        unsigned messages;
    } cases[] = {
        {"provisioned", all, {}, "26", {}, 1, 0},
        {"re-key", {qx8Sigma11, qx9, qx10, qx11}, {.needsRekey = true}, "28", {}, 1, 0},
        {"ready at the last try", all, {.busyQueries = 3}, "26", Sleeps(3, 25000), 4, 0},
        {"never initialised", all, {.busyQueries = forever}, "29", Sleeps(3, 25000), 4, 0},
        {"stuck", upToQx10, {.busyState = provisioning, .busyQueries = forever}, "GENERIC", Sleeps(3, 25000), 4, 0},
        {"stuck", {qx11}, {.busyState = provisioning, .busyQueries = forever}, "31", Sleeps(3, 25000), 4, 0},
        {"refused", all, {.needsPublicKey = true, .certificateRefusal = 6}, "27", {}, 1, 1},
        {"accepted", upToQx10, {.needsPublicKey = true}, "26", {25000}, 2, 1},
        {"accepted", {qx11}, {.needsPublicKey = true}, "26", {}, 2, 1},
        {"busy before and after",
         {qx11},
         {.needsPublicKey = true, .needsRekey = true, .busyQueries = 1, .busyQueriesAfterCertificates = 2},
         "28",
         {25000, 5000, 5000},
         5,
         1},
        {"stuck after accepting",
         upToQx10,
         {.needsPublicKey = true, .busyState = provisioning, .busyQueriesAfterCertificates = forever},
         "31",
         Sleeps(4, 25000),
         5,
         1},
        {"stuck after accepting",
         {qx11},
         {.needsPublicKey = true, .busyState = provisioning, .busyQueriesAfterCertificates = forever},
         "31",
         Sleeps(60, 5000),
         62,
         1},
    };
    for (const auto& c : cases) {
        for (const char* platform : c.platforms) {
            SCOPED_TRACE(std::string(c.name) + " on " + platform);
            Rig rig(platform);
            rig.firmware.grum1 = c.start;
            rig.firmware.grum1.groupId = 9;

            EXPECT_EQ(rig.outcome(), c.outcome);
            EXPECT_EQ(rig.sleeps.milliseconds, c.sleeps);
            EXPECT_EQ(rig.firmware.grum1.queries, c.queries);
            EXPECT_EQ(rig.firmware.grum1.certificateMessages, c.messages);
            EXPECT_THAT(rig.firmware.complaints, IsEmpty());
            EXPECT_TRUE(rig.identity.groupIdKnown);
            EXPECT_EQ(rig.identity.groupId, 9u);
        }
    }
}

TEST(Provisioning, SendsOnceAndKeepsTheGroupOfTheFirstCheck) {
    Rig rig(qx9);
    rig.caller.replies = {statusReply(0x08, 7), statusReply(0x10, 9), zeros(32), statusReply(0x10, 11)};
    EXPECT_EQ(rig.outcome(), "27");
    EXPECT_EQ(rig.caller.requests.size(), 4u);
    EXPECT_EQ(rig.identity.groupId, 9u);
}

TEST(Provisioning, Qx8ChoosesTheSigmaVersionByPlatform) {
    const std::pair<const char*, const char*> cases[] = {
        {"WUL_QX8", "05000100"}, {"HOZ", "05000100"}, {"KIV", "00000300"}, {"MOQ", "00000300"}, {"VUN", "00000300"}};
    for (const auto& [platform, apiVersion] : cases) {
        Rig rig(platform);
        EXPECT_EQ(rig.outcome(), "26") << platform;
        EXPECT_EQ(bytesOf(ByteView(rig.caller.requests.at(0)).subspan(16, 4)), hex(apiVersion)) << platform;
    }

    Rig rig(qx8Sigma11);
    rig.identity.platformType = PlatformType::ZEF;
    EXPECT_EQ(rig.outcome(), "GENERIC");
    EXPECT_THAT(rig.caller.requests, IsEmpty());
    EXPECT_FALSE(rig.identity.groupIdKnown);
    EXPECT_EQ(storyOf(rig),
              "[INF] QX8FirmwareApi::getOvraProvisioningState: Checking oVRA certificate status.\n"
              "[ERR] QX8FirmwareApi::checkOvraCertificateStatusByPlatform: Do not know how to check oVRA certificate "
              "status\n");
}

TEST(Provisioning, EachGenerationEndsInItsOwnWords) {
    const sim::Identity refusing = {.groupId = 9, .needsPublicKey = true, .certificateRefusal = 0x85};
    const sim::Identity accepting = {.groupId = 9, .needsPublicKey = true};
    const sim::Identity stuck = {.busyState = provisioning, .busyQueries = forever};
    const struct {
        const char* platform;
        sim::Identity start;
        const char* level;
        const char* className;
        const char* text;
    } cases[] = {
        {qx8Sigma10, {}, "INF", "QX8", "oVRA provisioned. Status: QXI_STATUS_OVRA_PROVISIONED [0x1a]"},
        {qx10, {}, "INF", "QX9", "oVRA provisioned. Status: QXI_STATUS_OVRA_PROVISIONED."},
        {qx11,
         {.needsRekey = true},
         "INF",
         "QX11",
         "oVRA not provisioned. Status: QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PRIVATE_KEY."},
        {qx9,
         {.busyState = initializing, .busyQueries = forever},
         "INF",
         "QX9",
         "oVRA not provisioned. Status: QXI_STATUS_OVRA_INIT_IN_PROGRESS."},
        {qx8Sigma11, stuck, "ERR", "QX8", "Error: Unexpected response status when checking ovra certificate"},
        {qx9, stuck, "ERR", "QX9", "Unexpected response status when checking ovra certificate"},
        {qx11, stuck, "INF", "QX11",
         "oVRA provisioning in progress. Status: QXI_STATUS_OVRA_PROVISIONING_IN_PROGRESS."},
        {qx8Sigma11, refusing, "INF", "QX8",
         "oVRA not provisioned and failed to send oVRA certificate. Status: "
         "QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PUBLIC_KEY."},
        {qx9, refusing, "INF", "QX9", "oVRA not provisioned and failed to send oVRA certificate. Status: 133"},
        {qx9, accepting, "INF", "QX9", "oVRA provisioned successfully, waiting 25s for the changes to propagate. "},
        {qx11, accepting, "INF", "QX11", "oVRA certificate sent successfully, waiting for the changes to propagate."},
    };
    for (const auto& c : cases) {
        Rig rig(c.platform);
        rig.firmware.grum1 = c.start;
        rig.outcome();
        EXPECT_THAT(storyOf(rig), testing::EndsWith(std::string("[") + c.level + "] " + c.className +
                                                    "FirmwareApi::getOvraProvisioningState: " + c.text + "\n"));
    }
}

TEST(Provisioning, Qx8NamesTheSigmaVersionAtEveryStep) {
    Rig legacy(qx8Sigma10);
    legacy.firmware.grum1.needsPublicKey = true;
    legacy.provision();
    EXPECT_EQ(
        storyOf(legacy),
        "[INF] QX8FirmwareApi::getOvraProvisioningState: Checking oVRA certificate status.\n"
        "[INF] QX8FirmwareApi::checkOvraCertificateStatusByPlatform: Checking certificate status for Sigma 1.0\n"
        "[INF] QX8FirmwareApi::getOvraProvisioningState: oVRA not provisioned, trying to send oVRA certificate.\n"
        "[INF] QX8FirmwareApi::getOvraProvisioningState: Sending legacy certificate for Sigma 1.0\n"
        "[INF] QX8FirmwareApi::getOvraProvisioningState: oVRA provisioned successfully, waiting 25s for the "
        "changes to propagate. \n"
        "[INF] QX8FirmwareApi::checkOvraCertificateStatusByPlatform: Checking certificate status for Sigma 1.0\n");

    legacy.identity.platformType = PlatformType::KIV;
    legacy.caller.replies = {statusReply(0x10), zeros(32), statusReply(0)};
    legacy.provision();
    EXPECT_THAT(legacy.log.lines,
                Contains("[INF] kobr::QX8FirmwareApi::getOvraProvisioningState: Sending certificates for Sigma 1.1"));
}

TEST(DualProvisioning, CombinesTheTwoIdentities) {
    const sim::Identity keyless = {.needsPublicKey = true};
    const sim::Identity refusing = {.needsPublicKey = true, .certificateRefusal = 6};
    const auto then = [](Sleeps first, const Sleeps& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    using Pair = std::pair<unsigned, unsigned>;
    const struct {
        const char* name;
        sim::Identity grum1, grum2;
        const char* outcome;
        Sleeps sleeps;
        Pair queries, messages;
    } cases[] = {
        {"both provisioned", {}, {}, "26", {}, {2, 2}, {0, 0}},
        {"first needs a re-key", {.needsRekey = true}, {}, "28", {}, {2, 2}, {0, 0}},
        {"second needs a re-key", {}, {.needsRekey = true}, "28", {}, {2, 2}, {0, 0}},
        {"first lacks its key", keyless, {}, "26", {}, {2, 2}, {1, 0}},
        {"second lacks its key", {}, keyless, "26", {}, {2, 2}, {0, 1}},
        {"first refuses", refusing, keyless, "27", {}, {1, 1}, {1, 0}},
        {"second refuses", keyless, refusing, "27", {}, {1, 1}, {1, 1}},
        {"busy into the second pass",
         {.busyState = provisioning, .busyQueries = 6},
         {},
         "26",
         {25000, 25000, 25000, 5000, 5000},
         {7, 2},
         {0, 0}},
        {"lack shows too late",
         {},
         {.needsPublicKey = true, .busyQueries = 4},
         "GENERIC",
         Sleeps(3, 25000),
         {2, 5},
         {0, 0}},
        {"both stuck",
         {.busyQueries = forever},
         {.busyQueries = forever},
         "GENERIC",
         then(Sleeps(6, 25000), Sleeps(120, 5000)),
         {65, 65},
         {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(qx12);
        auto& grum1 = rig.firmware.grum1 = c.grum1;
        auto& grum2 = rig.firmware.grum2 = c.grum2;
        grum1.groupId = 7;
        grum2.groupId = sim::defaultGroup2Id;

        EXPECT_EQ(rig.outcome(), c.outcome);
        EXPECT_EQ(rig.sleeps.milliseconds, c.sleeps);
        EXPECT_EQ(Pair(grum1.queries, grum2.queries), c.queries);
        EXPECT_EQ(Pair(grum1.certificateMessages, grum2.certificateMessages), c.messages);
        EXPECT_THAT(rig.firmware.complaints, IsEmpty());
        EXPECT_EQ(rig.identity.groupId, 7u);
    }
}

TEST(DualProvisioning, KnowsTheGroupEvenWhenTheSecondIdentityDoesNotAnswer) {
    Rig rig(qx12);
    rig.caller.replies = {statusReply(0, 7), std::nullopt};
    EXPECT_EQ(rig.outcome(), "DRUV_COMM_FAILED");
    EXPECT_TRUE(rig.identity.groupIdKnown);
    EXPECT_EQ(rig.identity.groupId, 7u);
}

TEST(DualProvisioning, TellsWhichIdentityFailed) {
    Rig rig(qx12);
    rig.firmware.grum1.needsPublicKey = true;
    rig.firmware.grum2 = {.groupId = 9, .needsPublicKey = true, .certificateRefusal = 6};
    rig.outcome();
    EXPECT_EQ(
        storyOf(rig),
        "[DBG] QX12FirmwareApi::provisionGrumCertificates: Checking GRUM 1 and GRUM 2 certificate statuses.\n"
        "[INF] QX12FirmwareApi::validateProvisioningStatus: oVRA not provisioned, trying to send oVRA certificate.\n"
        "[INF] QX12FirmwareApi::validateProvisioningStatus: oVRA not provisioned, trying to send oVRA certificate.\n"
        "[INF] QX12FirmwareApi::provisionGrumCertificates: GRUM 1 certificates sent successfully, waiting for the "
        "changes to propagate.\n"
        "[INF] QX12FirmwareApi::provisionGrumCertificates: Failure: GRUM 2 certificate not provisioned. Status: 6\n");

    rig.firmware.grum2 = {.busyState = provisioning, .busyQueries = forever};
    rig.outcome();
    EXPECT_THAT(rig.log.text(), testing::EndsWith("[DBG] [0x_] Provisioning result for GRUM 1.1 = 26\n"
                                                  "[DBG] [0x_] Provisioning result for GRUM 2.0 = 31\n"
                                                  "[ERR] [0x_] Unexpected status returned by provisioning operations!\n"
                                                  "[ERR] [0x_] GRUM 2.0 provisioning failed!\n"));
}

}  // namespace
}  // namespace kobr
