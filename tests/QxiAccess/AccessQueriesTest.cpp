// The queries of the access interface, against the simulated firmware of each generation that has them.
#include <gmock/gmock.h>

#include "tests/QxiAccess/SimulatedAccess.h"
#include "tests/common/Failure.h"

namespace kobr {
namespace {

using namespace test;
using testing::ElementsAre;

constexpr const char* earlyPlatforms[] = {"FAM", "DOV", "WUL", "KIV"};
constexpr const char* pluginPlatforms[] = {"DOV", "WUL", "KIV"};

TEST(AccessQueries, EachGenerationHasItsMessageVersion) {
    for (const auto& [platform, version] :
         {std::pair("FAM", 0x10000u), {"DOV", 0x20000}, {"WUL", 0x20000}, {"KIV", 0x30000}}) {
        EXPECT_EQ(SimulatedAccess(platform)->GetMessageVersion(), version);
    }
}

TEST(AccessQueries, FirmwareWithoutThePreferredFormsIsAskedInThePlainOnes) {
    for (const char* platform : {"DOV", "WUL"}) {
        SimulatedAccess access(platform);
        EXPECT_EQ(access.platform().Plugins.size(), 3u);
        access.firmware.knowsExtendedDetails = false;
        access.firmware.addPermit(0);
        EXPECT_EQ(access.platform().Plugins.size(), 2u);
        EXPECT_EQ(access.permits().at(0).NumFeatureIds, 1u);
    }
}

TEST(AccessQueries, WithoutAPermitThereIsOneZeroedRecord) {
    for (const char* platform : earlyPlatforms) {
        SimulatedAccess access(platform);
        const std::vector<PermitInfo> permits = access.permits();
        ASSERT_EQ(permits.size(), 1u);
        EXPECT_EQ(permits[0].NumFeatureIds, 0u);
        EXPECT_FALSE(permits[0].isActive);
    }
}

TEST(AccessQueries, ListsChipsetAndProcessorPermitsAndMarksTheActiveOnes) {
    using Row = std::tuple<uint16_t, uint32_t, bool>;
    for (const auto& [platform, activeChipset] : {std::pair("DOV", true), {"WUL", true}, {"KIV", false}}) {
        SimulatedAccess access(platform);
        uint32_t type = 0;
        for (const uint16_t classId : {2, 0, 1, 2, 0}) access.firmware.addPermit(classId).flags = ++type;

        std::vector<Row> rows;
        for (const PermitInfo& permit : access.permits())
            rows.emplace_back(permit.ClassID, permit.PermitType, permit.isActive);
        EXPECT_THAT(rows, ElementsAre(Row(0, 2, false), Row(0, 5, activeChipset), Row(2, 1, false), Row(2, 4, true)));

        EXPECT_FALSE(access->IsPermitDisabled(access.permits()));
        access.firmware.permits[3].attributes = 8;
        EXPECT_TRUE(access->IsPermitDisabled(access.permits()));
    }
}

TEST(AccessQueries, OnlyClassesUpToTwoAreAskedForAnActivePermitAndNoneIsAboveNine) {
    SimulatedAccess access("DOV");
    access.firmware.classes = {{3}, {9}};
    access.permits();
    EXPECT_EQ(access.transport->requests.size(), 3u);

    access.firmware.classes = {{10}};
    EXPECT_EQ(failureOf<AssertException>([&] { access.permits(); }), "Invalid oVRA plugin class ID.");
}

TEST(AccessQueries, AppendsThePermitsOfAllClassesOrNone) {
    for (const char* platform : {"DOV", "WUL", "KIV", "ZEF"}) {
        SimulatedAccess access(platform);
        for (const uint16_t classId : {2, 1, 0}) access.firmware.addPermit(classId);
        std::vector<PermitInfoEx> permits = {{{.PermitID = 7}, hex("aa")}};
        access->GetPermitInfoExAllClasses(permits);

        std::vector<uint32_t> ids;
        for (const PermitInfoEx& permit : permits) ids.push_back(uint32_t{permit.header().PermitID});
        ASSERT_THAT(ids, ElementsAre(7, 0x103, 0x102, 0x101));
        EXPECT_EQ(bytesOf(permits[0].capability()), hex("aa"));
        EXPECT_EQ(bytesOf(permits[3].capability()), access.firmware.permits[0].capability);

        access.firmware.classes[2].pluginInstalled = false;
        EXPECT_EQ(reasonOf([&] { access->GetPermitInfoExAllClasses(permits); }), QxiException::GENERIC);
        EXPECT_EQ(permits.size(), 4u);
    }
}

TEST(AccessQueries, AListingCostsOneCommandForEachPermit) {
    for (const size_t count : {0, 30, 600}) {
        SimulatedAccess access("ZEF");
        for (size_t i = 0; i < count; ++i) access.firmware.addPermit(static_cast<uint16_t>(i % 3));
        std::vector<PermitInfoEx> permits;
        access->GetPermitInfoExAllClasses(permits);
        EXPECT_EQ(permits.size(), count);
        // The list of classes, and the IDs of each of the three.
        EXPECT_EQ(access.transport->requests.size(), 4 + count);
    }
}

TEST(AccessQueries, SystemIntegratorsFillThreeSlots) {
    const struct {
        const char* platform;
        QxiException::QxiExceptionReason whenFull;
    } cases[] = {
        {"FAM", QxiException::SYS_INT_SLOT_FULL},
        {"DOV", QxiException::SYS_INT_SLOT_FULL},
        {"WUL", QxiException::SYS_INT_SLOT_FULL},
        {"KIV", QxiException::SYS_INT_SLOT_IN_USE},
    };
    for (const auto& c : cases) {
        SimulatedAccess access(c.platform);
        for (const uint16_t index : {0, 1, 2}) {
            uint16_t id = 0xffff;
            EXPECT_FALSE(access->GetSystemIntegratorID(index, id));
            EXPECT_EQ(id, 0);
            uint16_t slot = 0;
            access->SetSystemIntegratorID(0xa0 + index, slot);
            EXPECT_EQ(slot, index + 1);
            EXPECT_TRUE(access->GetSystemIntegratorID(index, id));
            EXPECT_EQ(id, 0xa0 + index);
        }
        uint16_t slot = 0;
        EXPECT_EQ(reasonOf([&] { access->SetSystemIntegratorID(1, slot); }), c.whenFull);
    }
}

TEST(AccessQueries, OnlyFamIgnoresTheSlotThatTheCallerNames) {
    for (const auto& [platform, used] : {std::pair("FAM", 1), {"DOV", 3}, {"WUL", 3}, {"KIV", 3}}) {
        SimulatedAccess access(platform);
        uint16_t slot = 3;
        access->SetSystemIntegratorID(0xbeef, slot);
        EXPECT_EQ(slot, used);
        EXPECT_EQ(access.firmware.systemIntegrators.at(used - 1), 0xbeef);
    }
}

TEST(AccessQueries, ApprovesAPermitThatWaitsForIt) {
    for (const char* name : pluginPlatforms) {
        SimulatedAccess access(name);
        const PlatformInfo platform = access.platform();
        access.firmware.awaitsApproval = true;
        EXPECT_EQ(access->IsPermitPendingApproval(platform), 18u);
        EXPECT_EQ(access->ApproveActivePermit(platform), 19u);
        EXPECT_EQ(access->IsPermitPendingApproval(platform), 17u);
        EXPECT_EQ(reasonOf([&] { access->ApproveActivePermit(platform); }), QxiException::GENERIC);
    }
}

TEST(AccessQueries, TellsWhichManagementFeatureIsProvisioned) {
    using enum sim::Management;
    const struct {
        sim::Management pyb, nefo;
        uint32_t state;
    } cases[] = {
        {Provisioned, Provisioned, 20},     {Unprovisioned, Provisioned, 22}, {Blocked, Provisioned, 22},
        {Unprovisioned, Unprovisioned, 24}, {Blocked, Blocked, 24},
    };
    for (const char* platform : pluginPlatforms) {
        SimulatedAccess access(platform);
        for (const auto& c : cases) {
            access.firmware.pyb = c.pyb;
            access.firmware.nefo = c.nefo;
            EXPECT_EQ(access->GetProvisioningState(), c.state) << "case " << &c - cases;
        }
    }

    SimulatedAccess fam("FAM");
    EXPECT_EQ(fam->GetProvisioningState(), 24u);
    fam.firmware.updateState = 3;
    EXPECT_EQ(fam->GetProvisioningState(), 25u);
}

}  // namespace
}  // namespace kobr
