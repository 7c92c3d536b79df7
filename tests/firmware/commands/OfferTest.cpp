#include <functional>

#include "tests/firmware/commands/Rig.h"

namespace kobr {
namespace {

using namespace test;

TEST(Offer, DovAndWulHaveNoGroupIdentity) {
    for (const CommandSet set : {Dov, Wul}) {
        Rig rig(set);
        uint32_t groupId = 0;
        const std::function<void()> operations[] = {
            [&] { rig.exchangeGrum(); },
            [&] { rig.api->exchangeChipsetGrum(rig.caller, {}, rig.out); },
            [&] { rig.api->exchangeCpuGrum(rig.caller, {}, rig.out); },
            [&] { rig.api->getOvraProvisioningState(rig.caller); },
            [&] { rig.api->getPermitCapabilityDescSize(); },
            [&] { rig.api->getGrumClassId(); },
            [&] { rig.api->getGrumGroupID(rig.caller, groupId); },
        };
        for (const auto& operation : operations) EXPECT_EQ(reasonOf(operation), QxiException::OVRA2_NOT_SUPPORTED);
        EXPECT_EQ(rig.api->getMessageVersion(), 0x20000u);
    }
}

TEST(Offer, FromQX8OnThePreferredClassListGivesWayWithoutAWord) {
    std::vector<PluginClass> classes;
    for (const CommandSet set : {QX9, QX10, QX11, QX12}) {
        Rig rig(set);
        EXPECT_EQ(failureOf<Exception>([&] { rig.api->getClassesPreferred(rig.caller, classes); }), "Not implemented:");
        EXPECT_EQ(failureOf<Exception>([&] { rig.api->getMessageVersion(); }), "Not implemented:");
        EXPECT_EQ(rig.log.text(), "");
    }
    Rig rig(QX8);
    PlatformInfo info;
    EXPECT_EQ(reasonOf([&] { rig.api->getClassesPreferred(rig.caller, classes); }), QxiException::GENERIC);
    EXPECT_EQ(reasonOf([&] { rig.api->getPlatformDetailsPreferred(rig.caller, info); }), QxiException::GENERIC);
    EXPECT_EQ(rig.api->getMessageVersion(), 0x30000u);
    EXPECT_EQ(rig.log.text(), "");
}

TEST(Offer, TheRekeyPermitGrowsWithQX12) {
    for (const CommandSet set : {QX8, QX9, QX10, QX11, QX12}) {
        EXPECT_EQ(makeCommandSet(set)->getPermitCapabilityDescSize(), set == QX12 ? 804u : 644u);
        EXPECT_EQ(makeCommandSet(set)->getGrumClassId(), set == QX12 ? 8 : 5);
    }
}

TEST(Offer, ACommandSetNeedsItsCertificateReader) {
    const char* text = "Certificate reader cannot be NULL";
    EXPECT_EQ(failureOf<AssertException>([] { QX8FirmwareApi(nullptr, PlatformType::KIV); }), text);
    EXPECT_EQ(failureOf<AssertException>([] { QX12FirmwareApi(nullptr, PlatformType::TOB); }), text);
}

}  // namespace
}  // namespace kobr
