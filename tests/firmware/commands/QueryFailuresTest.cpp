#include "tests/firmware/commands/Rig.h"

namespace kobr {
namespace {

using namespace test;

void classes(Rig& rig) {
    std::vector<PluginClass> list;
    rig.api->getClasses(rig.caller, list);
}

void platform(Rig& rig) {
    PlatformInfo info;
    rig.api->getPlatformDetails(rig.caller, info);
}

// Fails only in its second command.
void details(Rig& rig) {
    rig.caller.replies.push_front(reply(zeros(16)));
    platform(rig);
}

void permitIds(Rig& rig) {
    std::vector<uint32_t> ids;
    rig.api->getClassPermitIDs(rig.caller, {}, ids);
}

void permit(Rig& rig) {
    Buffer payload;
    PermitInfoHeader header;
    rig.api->getPermitInfo(rig.caller, 1, 0, payload, header);
}

TEST(QueryFailures, AreLoggedInTheWordsOfTheGeneration) {
    const std::string dov = "[DBG] kobr::DovFirmwareApi::";
    const std::string wul = "[DBG] kobr::WulFirmwareApi::";
    const std::string qx8 = "[DBG] kobr::QX8FirmwareApi::";
    const std::string qx9 = "[ERR] kobr::QX9FirmwareApi::";
    const std::string mayBeOk = "MalCommand successful. Firmware returned error (this may be OK). Status=0xa, error: ";
    const struct {
        CommandSet set;
        void (*query)(Rig&);
        std::string refusalLead;
        std::string failure = "";
    } cases[] = {
        {Dov, classes, dov + "getClasses: " + mayBeOk, dov + "getClasses: MalCommand failed (this may be OK).\n"},
        {Dov, platform, dov + "getPlatformDetails: VEX Error: "},
        {Dov, details, dov + "getPlatformDetails: " + mayBeOk,
         dov + "getPlatformDetails: MalCommand failed (this may be OK).\n"},
        {Dov, permitIds, "[DBG] getClassPermitIDs error: "},
        {Dov, permit, "[DBG] getPermitInfo error: "},
        {Wul, classes, wul + "getClasses: Error: "},
        {Wul, platform, wul + "getPlatformDetails: Error: "},
        {Wul, details, wul + "getPlatformDetails: Error: "},
        {QX8, classes, qx8 + "getClasses: GetClasses error: "},
        {QX8, platform, qx8 + "getPlatformDetails: Error: "},
        {QX8, details, qx8 + "getPlatformDetails: Error: "},
        {QX8, permitIds, qx8 + "getClassPermitIDs: Error: "},
        {QX8, permit, qx8 + "getPermitInfo: GetPermitInfo error: "},
        {QX9, classes, qx9 + "getPlatformDetails: VEX Status: ", qx9 + "getPlatformDetails: MalCommand failed.\n"},
        {QX10, platform, qx9 + "getPlatformDetails: VEX Status: ", qx9 + "getPlatformDetails: MalCommand failed.\n"},
        {QX11, permitIds, qx9 + "getClassPermitIDs: VEX Status: ", qx9 + "getClassPermitIDs: MalCommand failed.\n"},
        {QX12, permit, qx9 + "getPermitInfo: GetPermitInfo error: ", qx9 + "getPermitInfo: MalCommand failed.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusalLead);
        Rig rig(c.set, {reply(zeros(c.set < QX9 ? 0 : 44), 10)});
        EXPECT_EQ(reasonOf([&] { c.query(rig); }), QxiException::CMD_FAILED);
        EXPECT_EQ(rig.log.lines.back(),
                  c.refusalLead + (c.set < QX8 ? "Not Supported" : "0x0a [VEX_STATUS_NOT_SUPPORTED]"));

        rig.log.lines.clear();
        EXPECT_EQ(reasonOf([&] { c.query(rig); }), QxiException::DRUV_COMM_FAILED);
        std::erase_if(rig.log.lines, [](auto& line) { return line.ends_with("Called with command = 0xd000000"); });
        EXPECT_EQ(rig.headlines(), c.failure);
    }
}

TEST(QueryFailures, AReplyWithoutAStatusNeverPassesForSuccess) {
    void (*const operations[])(Rig&) = {classes,
                                        platform,
                                        details,
                                        permitIds,
                                        permit,
                                        [](Rig& rig) { rig.confirm(); },
                                        [](Rig& rig) { rig.recover(); }};
    for (const CommandSet set : allSets) {
        for (const auto operation : operations) {
            for (size_t size = 0; size < 16; ++size) {
                Rig rig(set, {zeros(size), zeros(size)});
                EXPECT_THROW(operation(rig), BaseException) << size;
            }
        }
    }
}

}  // namespace
}  // namespace kobr
