#include <gmock/gmock.h>

#include <ctime>

#include "tests/QxiAccess/SimulatedAccess.h"
#include "tests/common/LogCapture.h"

namespace kobr {
namespace {

using namespace test;

constexpr char cpuFeature[] = "0102030405060708090a0b0c0d0e0f101112131415161718191A1B1C1D1E1F20";

PlatformInfo somePlatform(uint16_t memoryHub = 0xe001) {
    return {.VendorID = 0xf5a1,
            .DeviceID_JQD = memoryHub,
            .DeviceID_ZOV = 0xe101,
            .DeviceID_NLB = 0xe201,
            .CPUComplexID = 0x11223344,
            .Type = PlatformType::MOQ};
}

TEST(PermitRequest, NumbersAreReadUpToTheFirstOtherCharacter) {
    for (const auto& [text, classId] : {std::pair("2", 2), {" 5x", 5}, {"-3", -3}, {"cpu", 0}, {"", 0}}) {
        EXPECT_EQ(parsePermitClassId({.classId = text}), classId) << text;
    }
    uint32_t value = 0;
    EXPECT_TRUE(parseUInt("4294967295 ", value));
    EXPECT_EQ(value, 0xffffffffu);
    for (const char* text : {"", "x1", "4294967296"}) EXPECT_FALSE(parseUInt(text, value)) << text;
}

TEST(PermitDescriptor, OnlySevenPeriodsHaveAnExpirationOption) {
    for (const auto& [days, option] : {std::pair(0u, 0), {7, 1}, {30, 2}, {60, 3}, {90, 4}, {5, 5}, {10, 6}}) {
        EXPECT_EQ(PermitDescriptor::GetExpirationOption(days), option) << days;
    }
    LogCapture log;
    try {
        PermitDescriptor::GetExpirationOption(14);
        FAIL();
    } catch (const InvalidDataError& error) {
        EXPECT_EQ(error.GetResourceId(), 0u);
        EXPECT_EQ(error.JoinParts(","), "14");
    }
    EXPECT_EQ(log.text(), "[DBG] kobr::PermitDescriptor::GetExpirationOption: Unexpected expiration period: 14\n");
}

TEST(PreparePermitDescriptor, NamesTheFeatureAndTheHubsAsEachGenerationWantsThem) {
    const struct {
        const char* platform;
        const char* classId;
        bool upgrade;
        const char* feature;
        uint32_t permitType, featureId;
        Bytes complexFeatureId;
        uint16_t jqd, zov, nlb;
        bool confirmation;
    } cases[] = {
        {"FAM", "0", false, "junk", 0, 0, {}, 0xe001, 0xe101, 0, false},
        {"FAM", "2", true, "3", 0, 3, {}, 0xe001, 0xe101, 0, false},
        {"FAM", "0", true, "2", 0, 2, {}, 0xe002, 0xe101, 0, false},
        {"DOV", "0", false, "junk", 0, 0, zeros(32), 0, 0, 0xe202, false},
        {"DOV", "0", true, "77", 0, 77, {}, 0, 0, 0xe202, false},
        {"DOV", "2", true, cpuFeature, 2, 0, counting(32), 0, 0, 0xe201, true},
        {"WUL", "0", true, "77", 0, 77, {}, 0, 0, 0xbeef, false},
        {"WUL", "2", false, "junk", 2, 0, zeros(32), 0, 0, 0xe201, false},
        {"KIV", "0", false, "junk", 0, 0, zeros(32), 0, 0, 0xbeef, false},
        {"KIV", "2", true, cpuFeature, 2, 0, counting(32), 0, 0, 0xe201, true},
        {"KIV", "1", true, "junk", 1, 0, {}, 0, 0, 0xe201, false},
    };
    for (const auto& c : cases) {
        SimulatedAccess access(c.platform);
        SCOPED_TRACE(&c - cases);
        const auto descriptor =
            access->PreparePermitDescriptor({c.feature, 30, c.classId, true, 0xbeef}, somePlatform(), c.upgrade);
        EXPECT_EQ(descriptor->classId, c.classId[0] - '0');
        EXPECT_EQ(descriptor->permitType, c.permitType);
        EXPECT_EQ(descriptor->featureId, c.featureId);
        EXPECT_EQ(bytesOf(descriptor->complexFeatureId), c.complexFeatureId);
        EXPECT_EQ(descriptor->VendorID, 0xf5a1);
        EXPECT_EQ(descriptor->DeviceID_JQD, c.jqd);
        EXPECT_EQ(descriptor->DeviceID_ZOV, c.zov);
        EXPECT_EQ(descriptor->DeviceID_NLB, c.nlb);
        EXPECT_EQ(descriptor->CPUComplexID, c.nlb ? 0x11223344u : 0u);
        EXPECT_EQ(descriptor->platformType, PlatformType::MOQ);
        EXPECT_EQ(descriptor->ConfirmationRequired, c.confirmation);
        EXPECT_EQ(descriptor->expirationOption, c.upgrade ? 2 : 0);
        EXPECT_EQ(descriptor->flags, c.upgrade ? 0x40 : 0);
        EXPECT_TRUE(access.transport->requests.empty());
    }
}

TEST(PreparePermitDescriptor, ReplacesOnlyOneMemoryHubOnFam) {
    SimulatedAccess access("FAM");
    EXPECT_EQ(access->PreparePermitDescriptor({"2"}, somePlatform(0xe003), true)->DeviceID_JQD, 0xe003);
}

TEST(PreparePermitDescriptor, StampsTheTimeAndFlagsOnlyALimitedPeriod) {
    constexpr uint32_t secondsFrom1900To1970 = 2208988800u;
    for (const char* platform : {"FAM", "DOV"}) {
        SimulatedAccess access(platform);
        const auto before = static_cast<uint32_t>(std::time(nullptr) + secondsFrom1900To1970);
        const auto descriptor = access->PreparePermitDescriptor({"1", 0}, somePlatform(), true);
        EXPECT_LT(descriptor->seconds - before + 1, 3600u);
        EXPECT_EQ(descriptor->flags, 0);

        LogCapture log;
        access->PreparePermitDescriptor({"1", 10}, somePlatform(), true);
        EXPECT_THAT(log.text(),
                    testing::EndsWith("QxiAccessImpl::PreparePermitDescriptor: Non standard expiration: 06\n"));
        EXPECT_THROW(access->PreparePermitDescriptor({"1", 365}, somePlatform(), true), InvalidDataError);
    }
}

TEST(PreparePermitDescriptor, RefusesAFeatureThatItCannotRead) {
    const struct {
        const char* platform;
        const char* classId;
        QxiException::QxiExceptionReason reason;
        const char* log;
    } cases[] = {
        {"FAM", "0", QxiException::GENERIC, ""},
        {"DOV", "0", QxiException::INVALID_FEATURE_ID, "[DBG] [0x_] ChipsetUpgrade - Invalid Product FeatureID = ab\n"},
        {"KIV", "2", QxiException::INVALID_FEATURE_ID,
         "[DBG] [0x_] ConfirmationRequired = false\n[DBG] [0x_] CpuUpgrade - Invalid Product FeatureID = ab\n"},
    };
    for (const auto& c : cases) {
        SimulatedAccess access(c.platform);
        LogCapture log;
        EXPECT_EQ(reasonOf([&] {
                      access->PreparePermitDescriptor({"ab", 0, c.classId}, somePlatform(), true);
                  }),
                  c.reason);
        EXPECT_EQ(log.text(), c.log);
    }
}

}  // namespace
}  // namespace kobr
