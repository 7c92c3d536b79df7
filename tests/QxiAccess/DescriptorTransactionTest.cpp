// Whole transactions in the descriptor forms, which no export reaches, between the simulated firmware and server.
#include <gtest/gtest.h>

#include "tests/QxiAccess/SimulatedAccess.h"

namespace kobr {
namespace {

using namespace test;

struct Case {
    const char* platform;
    uint16_t classId;
    size_t capabilitySize;
    bool exchangesKeys;
};

class DescriptorTransaction : public testing::TestWithParam<Case> {
protected:
    // A processor feature is the number in its first byte.
    std::unique_ptr<PermitDescriptor> descriptorOf(char feature) {
        const std::string text =
            GetParam().classId == 0 ? std::string{feature} : std::string{'0', feature} + std::string(62, '0');
        return access->PreparePermitDescriptor({text, 30, std::to_string(GetParam().classId)}, access.platform(), true);
    }

    static uint32_t featureOf(const PermitInfo& permit) {
        return permit.ClassID == 0 ? permit.FeatureID : bytesOf(permit.ComplexFeatureID).at(0);
    }

    // Carries what the last step wrote to the server.
    Buffer serverAnswer() {
        const sim::IServer::Answer answer = access.server.answer(bytesOf(out.written()));
        EXPECT_EQ(answer.status, 0u);
        out = BufferWriter(block);
        return Buffer(answer.message);
    }

    // M1 to M4.
    void install(const PermitDescriptor& descriptor, bool exchange) {
        bool m2_1Follows = !GetParam().exchangesKeys;
        ASSERT_EQ(exchange ? access->ExchangePermit(descriptor, out, m2_1Follows)
                           : access->CreatePermit(descriptor, out, m2_1Follows),
                  0u);
        ASSERT_EQ(m2_1Follows, GetParam().exchangesKeys);
        if (m2_1Follows) {
            ASSERT_EQ(access->ExchangeGrum(descriptor, serverAnswer(), out), 0u);
        }
        const Buffer m3 = serverAnswer();
        bool shortTransaction = true;
        ASSERT_EQ(exchange ? access->InstallExchangedPermit(descriptor, m3, out, shortTransaction)
                           : access->InstallCreatedPermit(descriptor, m3, out, shortTransaction),
                  0u);
        EXPECT_FALSE(shortTransaction);
    }

    void confirm() {
        EXPECT_TRUE(access.platform().PendingMessage);
        EXPECT_EQ(access->ConfirmPermit(GetParam().classId, serverAnswer()), 0u);
        EXPECT_FALSE(access.platform().PendingMessage);
    }

    SimulatedAccess access{GetParam().platform};
    Bytes block = zeros(8192);
    BufferWriter out{block};
};

TEST_P(DescriptorTransaction, CreatesAPermitAndExchangesIt) {
    // A descriptor names no permit, and QX8 is then asked to exchange number 0.
    access.firmware.nextPermitId = 0;

    for (const auto& [feature, exchange] : {std::pair('7', false), {'9', true}}) {
        const auto descriptor = descriptorOf(feature);
        ASSERT_NO_FATAL_FAILURE(install(*descriptor, exchange));
        confirm();

        ASSERT_EQ(access.firmware.permits.size(), 1u);
        EXPECT_EQ(access.firmware.permits[0].capability.size(), GetParam().capabilitySize);
        EXPECT_EQ(access.firmware.permits[0].featureFlags, 0x40);
        const std::vector<PermitInfo> permits = access.permits();
        ASSERT_EQ(permits.size(), 1u);
        EXPECT_EQ(permits[0].ClassID, GetParam().classId);
        EXPECT_EQ(featureOf(permits[0]), exchange ? 9u : 7u);
        EXPECT_EQ(permits[0].PsPermitTimeStamp.Seconds, descriptor->seconds);
        EXPECT_EQ(permits[0].PsPermitTimeStamp.FractionOfSeconds, descriptor->microseconds);
    }
}

TEST_P(DescriptorTransaction, RecoversAnM4ThatWasLost) {
    const auto descriptor = descriptorOf('7');
    EXPECT_EQ(access->RecoverPermit(*descriptor, out), 7u);
    EXPECT_EQ(out.position(), 0u);

    ASSERT_NO_FATAL_FAILURE(install(*descriptor, false));
    out = BufferWriter(block);
    ASSERT_EQ(access->RecoverPermit(*descriptor, out), 0u);
    confirm();
}

TEST_P(DescriptorTransaction, IsRefusedTheExchangeOfAPermitThatIsNotThere) {
    bool m2_1Follows = false;
    EXPECT_EQ(access->ExchangePermit(*descriptorOf('7'), out, m2_1Follows), 13u);
    EXPECT_EQ(out.position(), 0u);
}

constexpr Case cases[] = {
    {"FAM", 0, 24, false},       {"DOV", 0, 20, false},   {"DOV", 2, 108, false},
    {"WUL", 0, 20, false},       {"WUL", 2, 1208, false}, {"WUL_QX8", 0, 20, true},
    {"WUL_QX8", 2, 1208, false}, {"KIV", 0, 20, true},    {"KIV", 2, 1208, true},
};

INSTANTIATE_TEST_SUITE_P(On, DescriptorTransaction, testing::ValuesIn(cases), [](const auto& info) {
    return std::string(info.param.platform) + (info.param.classId == 0 ? "_chipset" : "_processor");
});

}  // namespace
}  // namespace kobr
