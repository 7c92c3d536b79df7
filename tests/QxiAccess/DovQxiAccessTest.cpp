// What the access object adds to a command set, shown with one that misbehaves as no real one does.
#include <gmock/gmock.h>

#include <functional>
#include <new>

#include "QxiAccess/DovQxiAccessImpl.h"
#include "firmware/DovFirmwareApi.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"
#include "tests/common/ScriptedCaller.h"

namespace kobr {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::FieldsAre;

class WaywardFirmwareApi : public DovFirmwareApi {
public:
    WaywardFirmwareApi() : DovFirmwareApi(PlatformType::DOV) {}

    void getClassesPreferred(IDruvCaller&, std::vector<PluginClass>& out) override {
        out.push_back({7, 7});
        if (outOfMemory) throw std::bad_alloc();
        throw AssertException("half-way");
    }
    void getClasses(IDruvCaller&, std::vector<PluginClass>& out) override { out.push_back({2, 0}); }
    void getPlatformDetailsPreferred(IDruvCaller& transport, PlatformInfo& out) override {
        out.PendingMessage = true;
        getClassesPreferred(transport, out.Plugins);
    }
    void getPlatformDetails(IDruvCaller& transport, PlatformInfo& out) override { getClasses(transport, out.Plugins); }

    QXI_STATUS getPybProvisioningState(IDruvCaller&) override { return state; }
    QXI_STATUS getNefoProvisioningState(IDruvCaller&) override { return state; }
    QXI_STATUS getOvraProvisioningState(IDruvCaller&) override { return state; }

    bool outOfMemory = false;
    QXI_STATUS state = {};
};

class DovAccess : public testing::Test {
protected:
    WaywardFirmwareApi& firmwareApi = *new WaywardFirmwareApi;
    DovQxiAccessImpl access{std::make_unique<ScriptedCaller>(), std::unique_ptr<FirmwareApi>(&firmwareApi)};
    LogCapture log;
};

TEST_F(DovAccess, NeedsBothOfItsParts) {
    EXPECT_EQ(failureOf<AssertException>([] { DovQxiAccessImpl(nullptr, nullptr); }), "Druv caller cannot be NULL");
    EXPECT_EQ(failureOf<AssertException>([] { DovQxiAccessImpl(std::make_unique<ScriptedCaller>(), nullptr); }),
              "Firmware API cannot be NULL");
}

TEST_F(DovAccess, AFailedPreferredFormLeavesNoTrace) {
    std::vector<PluginClass> classes = {{1, 1}};
    access.GetClasses(classes);
    EXPECT_THAT(classes, ElementsAre(FieldsAre(1, 1), FieldsAre(2, 0)));

    PlatformInfo platform = {.VendorID = 5, .Plugins = {{1, 1}}};
    access.GetPlatformInfo(platform);
    EXPECT_THAT(platform.Plugins, ElementsAre(FieldsAre(1, 1), FieldsAre(2, 0)));
    EXPECT_FALSE(platform.PendingMessage);
    EXPECT_EQ(platform.VendorID, 5);
}

TEST_F(DovAccess, ALackOfMemoryIsNoReasonToAskThePlainForm) {
    firmwareApi.outOfMemory = true;
    PlatformInfo platform;
    EXPECT_THROW(access.GetPlatformInfo(platform), std::bad_alloc);
    EXPECT_TRUE(platform.Plugins.empty());
}

TEST_F(DovAccess, PassesOnOnlyTheProvisioningStatesThatItKnows) {
    for (const uint32_t state : {26, 27, 28, 29, 31}) {
        firmwareApi.state = QXI_STATUS{state};
        EXPECT_EQ(access.GetOvraProvisioningState(), state);
    }
    for (const uint32_t state : {0, 21, 25, 30}) {
        firmwareApi.state = QXI_STATUS{state};
        EXPECT_EQ(reasonOf([&] { access.GetProvisioningState(); }), QxiException::GENERIC) << state;
        EXPECT_EQ(reasonOf([&] { access.GetOvraProvisioningState(); }), QxiException::GENERIC) << state;
    }
    EXPECT_THAT(log.text(),
                testing::EndsWith("[ERR] [0x_] Unexpected state returned from getOvraProvisioningState: 30\n"));
}

TEST_F(DovAccess, APermitIsDisabledByEitherOfTwoAttributeBits) {
    EXPECT_FALSE(access.IsPermitDisabled({}));
    EXPECT_FALSE(access.IsPermitDisabled({{.PermitAttribute = 0xfffffff3}}));
    EXPECT_TRUE(access.IsPermitDisabled({{.PermitAttribute = 4}}));

    log.lines.clear();
    EXPECT_TRUE(access.IsPermitDisabled({{}, {.ClassID = 2, .PermitAttribute = 8}, {}}));
    EXPECT_EQ(log.text(),
              "[DBG] Run: Permit ClassID=0, IsPermitDisabled=false.\n"
              "[DBG] Run: Permit ClassID=2, IsPermitDisabled=true.\n");
}

TEST_F(DovAccess, NoStepTakesADescriptorOfAnotherClass) {
    const PermitDescriptor descriptor = {.classId = 1};
    const Buffer message;
    BufferWriter out(nullptr, 0);
    bool flag = false;
    const struct {
        std::function<void()> step;
        std::string level, errorLevel, function, text;
    } cases[] = {
        {[&] { access.CreatePermit(descriptor, out, flag); }, "[DBG]", "[DBG]", "CreatePermit", "Creating permit"},
        {[&] { access.ExchangePermit(descriptor, out, flag); }, "[INF]", "[ERR]", "ExchangePermit",
         "Exchanging permit"},
        {[&] { access.ExchangeGrum(descriptor, message, out); }, "[DBG]", "[DBG]", "ExchangeGrum", "exchanging GRUM"},
        {[&] { access.InstallCreatedPermit(descriptor, message, out, flag); }, "[INF]", "[ERR]", "InstallCreatedPermit",
         "Installing permit during create operation"},
        {[&] { access.InstallExchangedPermit(descriptor, message, out, flag); }, "[DBG]", "[DBG]",
         "InstallExchangedPermit", "Installing permit during exchange operation"},
        {[&] { access.RecoverPermit(descriptor, out); }, "[DBG]", "[DBG]", "RecoverPermit", "Recovering permit"},
    };
    for (const auto& c : cases) {
        log.lines.clear();
        EXPECT_EQ(failureOf<InvalidDataError>(c.step), "Resource exception of type 2 was thrown");
        const std::string origin = " kobr::DovQxiAccessImpl::" + c.function + ": ";
        EXPECT_THAT(log.lines, ElementsAre(c.level + origin + c.text + " for class ID = <1>.",
                                           c.errorLevel + origin + "Error: Unsupported upgrade type"));
    }
}

}  // namespace
}  // namespace kobr
