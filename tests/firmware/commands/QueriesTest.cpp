#include "tests/firmware/commands/Rig.h"

namespace kobr {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

const Bytes versionReply = reply(resized(hex("03 08"), 16));

// `rest` begins at offset 44.
Bytes detailsReply(uint8_t classCount, std::string_view rest) {
    return reply(join({hex("a1f5 02e2 0d0c0b0a"), counting(16), {classCount, 0xff, 0xff, 0xff}, hex(rest)}));
}

Bytes permitIdsReply(uint8_t count, size_t room, uint8_t pluginMissing = 0) {
    return reply(join({{pluginMissing, count, 0xff, 0xff}, counting(4 * room)}));
}

Bytes bytesOfClasses(const std::vector<PluginClass>& classes) {
    Bytes bytes;
    for (const PluginClass& entry : classes) bytes = join({bytes, le16(entry.classId), le16(entry.subClassId)});
    return bytes;
}

TEST(PlatformDetails, FillsTheRecordFromEachLayout) {
    const Bytes two = detailsReply(2, "0100 0200 0300 0400 03000000");
    const Bytes three = detailsReply(3, "0100 0200 0300 0400 0600 0700 01000000");
    const Bytes twoOfThree = detailsReply(2, "0100 0200 0300 0400 00000000 01000000");
    const Bytes vex = detailsReply(2, "01000000 0100 0200 0300 0400");
    const struct {
        CommandSet set;
        bool preferred;
        std::deque<ScriptedCaller::Reply> replies;
        Bytes commands;
        PlatformType type;
        size_t classCount = 2;
    } cases[] = {
        {Dov, false, {versionReply, two}, hex("01 0d"), PlatformType::DOV},
        {Dov, true, {two, versionReply, two}, hex("0e 01 0e"), PlatformType::DOV},
        {Dov, true, {three, versionReply, three}, hex("0e 01 0e"), PlatformType::DOV, 3},
        {Wul, false, {versionReply, two}, hex("01 0d"), PlatformType::WUL},
        {Wul, true, {versionReply, twoOfThree}, hex("01 0e"), PlatformType::WUL},
        {QX8, false, {versionReply, vex}, hex("01 0d"), PlatformType::KIV},
        {QX9, false, {versionReply, vex}, hex("01 0d"), PlatformType::KIV},
        {QX12, true, {versionReply, resized(vex, 88)}, hex("01 0d"), PlatformType::KIV},
    };
    for (const auto& c : cases) {
        Rig rig(c.set);
        rig.caller.replies = c.replies;
        PlatformInfo info = {.DeviceID_JQD = 1, .DeviceID_ZOV = 1};
        c.preferred ? rig.api->getPlatformDetailsPreferred(rig.caller, info)
                    : rig.api->getPlatformDetails(rig.caller, info);

        std::vector<Bytes> requests;
        for (const uint8_t code : c.commands) requests.push_back(join({command(c.set, "000000"), {code}, zeros(8)}));
        EXPECT_EQ(rig.caller.requests, requests);
        EXPECT_THAT(info, testing::FieldsAre(8, 0xf5a1, 0, 0, 0xe202, 0x0a0b0c0du, true, c.type, testing::_));
        EXPECT_EQ(bytesOfClasses(info.Plugins), resized(hex("0100 0200 0300 0400 0600 0700"), 4 * c.classCount));
    }
}

TEST(PlatformDetails, OnlyTheLowestFlagMeansAPendingMessage) {
    Rig rig(QX9, {versionReply, detailsReply(0, "feffffff")});
    PlatformInfo info = {.PendingMessage = true};
    rig.api->getPlatformDetails(rig.caller, info);
    EXPECT_FALSE(info.PendingMessage);
    EXPECT_THAT(info.Plugins, IsEmpty());
}

TEST(PlatformDetails, AsksNothingOnHoz) {
    Rig rig(QX8, {}, PlatformType::HOZ);
    PlatformInfo info = {.Version = 9, .DeviceID_JQD = 7};
    rig.api->getPlatformDetails(rig.caller, info);
    EXPECT_THAT(info, testing::FieldsAre(9, 0, 7, 0, 0, 0u, false, PlatformType::HOZ, IsEmpty()));
    EXPECT_THAT(rig.caller.requests, IsEmpty());
}

TEST(Classes, AppendsAsManyAsTheFormHasRoomFor) {
    const struct {
        CommandSet set;
        bool preferred;
        uint8_t room;
        size_t offset, size;
    } cases[] = {{Dov, false, 2, 44, 56}, {Dov, true, 3, 44, 60},    {Wul, false, 2, 44, 56},
                 {Wul, true, 3, 44, 60},  {QX8, false, 10, 48, 128}, {QX9, false, 10, 48, 88}};
    for (const auto& c : cases) {
        const Bytes full = with(resized(detailsReply(c.room, ""), c.size), c.offset, counting(4 * c.room));
        Rig rig(c.set, {full, with(full, 40, {static_cast<uint8_t>(c.room + 1)}), resized(full, c.size + 1)});
        std::vector<PluginClass> classes = {{0xaaaa, 0xbbbb}};
        const auto ask = [&] {
            c.preferred ? rig.api->getClassesPreferred(rig.caller, classes) : rig.api->getClasses(rig.caller, classes);
        };
        ask();
        EXPECT_EQ(failureOf<Exception>(ask), "extractClasses:Max number of classes is: " + std::to_string(c.room) +
                                                 ". Current: " + std::to_string(c.room + 1));
        if (c.set == QX9) {
            EXPECT_EQ(failureOf<BufferWriterException>(ask), noRoom);
        } else {
            EXPECT_EQ(reasonOf(ask), QxiException::DRUV_COMM_FAILED);
        }
        EXPECT_EQ(bytesOfClasses(classes), join({hex("aaaabbbb"), counting(4 * c.room)}));
    }
}

TEST(Classes, QX9ReadsZerosPastAShortReplyButRefusesOneThatEndsBeforeItsClasses) {
    const Bytes whole = detailsReply(2, "00000000 0100 0200 0300 0400");
    for (size_t size = 12; size < whole.size(); ++size) {
        Rig rig(QX9, {resized(whole, size)});
        std::vector<PluginClass> classes;
        const auto ask = [&] { rig.api->getClasses(rig.caller, classes); };
        if (size >= 16 && size <= 40) {
            EXPECT_NO_THROW(ask()) << size << ": the count lies beyond the reply, so it is 0";
        } else {
            EXPECT_EQ(failureOf<BufferReaderException>(ask), cutShort) << size;
        }
        EXPECT_THAT(classes, IsEmpty());
    }
}

TEST(PlatformDetails, QX9ReadsTheFieldsPastAShortReplyAsZeros) {
    Rig rig(QX9, {versionReply, resized(detailsReply(2, "01000000 0100 0200 0300 0400"), 20)});
    PlatformInfo info = {.CPUComplexID = 7, .PendingMessage = true};
    rig.api->getPlatformDetails(rig.caller, info);
    EXPECT_EQ(info.VendorID, 0xf5a1);
    EXPECT_EQ(info.DeviceID_NLB, 0xe202);
    EXPECT_EQ(info.CPUComplexID, 0u);
    EXPECT_FALSE(info.PendingMessage);
    EXPECT_THAT(info.Plugins, IsEmpty());
}

TEST(PermitIds, AppendsAllThatAreCountedOrNone) {
    for (const auto& [generation, room] : {std::pair<CommandSet, uint8_t>(Dov, 5), {Wul, 3}, {QX8, 10}, {QX9, 12}}) {
        const CommandSet set = generation;
        Rig rig(set, {permitIdsReply(2, room), permitIdsReply(room + 1, room), permitIdsReply(1, room, 1),
                      permitIdsReply(room, room), permitIdsReply(0, set == QX9 ? 9 : room + 1)});
        std::vector<uint32_t> ids = {7};
        const auto ask = [&] { rig.api->getClassPermitIDs(rig.caller, {0x0102, 0x0304}, ids); };
        ask();
        EXPECT_EQ(rig.caller.requests[0], command(set, "0000000c 00000000 0201 0403"));
        EXPECT_EQ(failureOf<BufferReaderException>(ask), cutShort);
        EXPECT_EQ(reasonOf(ask), QxiException::GENERIC);
        EXPECT_THAT(rig.log.lines.back(), EndsWith("not installed). ClassID=258, SubClassID=772"));
        EXPECT_THAT(ids, ElementsAre(7, 0x04030201, 0x08070605));
        ask();
        EXPECT_EQ(ids.size(), 3u + room);
        EXPECT_EQ(reasonOf(ask), set == QX9 ? QxiException::CMD_FAILED : QxiException::DRUV_COMM_FAILED);
    }
}

Bytes permitReply(CommandSet set, const Bytes& capability) {
    const Bytes terms = hex("21222324 31323334 41424344 51525354 61 62 ffff");
    return reply(set < QX8 ? join({hex("11121314 00000000"), capability, terms, hex("71727374")})
                           : join({hex("11121314 71727374"), terms, capability}));
}

TEST(PermitInfo, PutsEachFieldInItsPlaceAndRefusesEveryShorterReply) {
    for (const CommandSet set : distinctSets) {
        const Bytes whole = permitReply(set, record(4, 23));
        Rig rig(set, {whole});
        Buffer payload(99);
        PermitInfoHeader header = {.Reserved = 0xeeee};
        const auto ask = [&] { rig.api->getPermitInfo(rig.caller, 0xa1a2a3a4, 0x0102, payload, header); };
        ask();
        EXPECT_EQ(rig.caller.requests[0], command(set, "00000003 04000000 0201 0000 a4a3a2a1"));
        EXPECT_EQ(bytesOf({reinterpret_cast<const uint8_t*>(&header), sizeof header}),
                  hex("a4a3a2a1 0201 11121314 21222324 31323334 41424344 51525354 61 62 eeee 71727374"));
        EXPECT_EQ(bytesOf(payload), record(4, 23));

        for (size_t size = 0; size < whole.size(); ++size) {
            rig.caller.replies = {resized(whole, size)};
            EXPECT_THROW(ask(), BufferReaderException) << size;
        }
        rig.caller.replies = {with(whole, set < QX8 ? 26 : 46, le16(0xffff))};
        EXPECT_THROW(ask(), BufferReaderException);
        if (set >= QX8) continue;
        rig.caller.replies = {with(whole, 20, le32(17))};
        EXPECT_EQ(reasonOf(ask), QxiException::CMD_FAILED);
        EXPECT_EQ(rig.log.lines.back(), "[DBG] getPermitInfo error: permitInfoStatus=17");
    }
}

TEST(PermitInfo, DecodesTheChipsetAndProcessorDescriptors) {
    using testing::_;
    using testing::FieldsAre;
    const auto isPermit = [](uint32_t featureId, uint16_t hub, uint32_t cpuComplexId, uint16_t classId) {
        return FieldsAre(0x14131211u, featureId, _, FieldsAre(0x24232221u, 0x34333231u),
                         FieldsAre(0x44434241u, 0x54535251u), 0, 0, hub, cpuComplexId, 1u, 0x61, 0x62, classId,
                         0x74737271u, true);
    };
    for (const CommandSet set : earlySets) {
        const size_t cpuSize = set == Dov ? 108 : 1208;
        Rig rig(set, {permitReply(set, record(4, cpuSize)), permitReply(set, record(4, 20)),
                      permitReply(set, record(4, cpuSize - 1)), permitReply(set, record(4, 19))});
        PermitInfo info = {.FeatureID = 1, .DeviceID_JQD = 1, .DeviceID_NLB = 1, .isActive = true};
        rig.api->getCpuPermitInfo(rig.caller, 9, info);
        EXPECT_THAT(info, isPermit(0, 0, set == Dov ? 0x68676665 : 0x0c0b0a09, 2));
        EXPECT_EQ(bytesOf(info.ComplexFeatureID), counting(32, set == Dov ? 49 : 141));
        rig.api->getChipsetPermitInfo(rig.caller, 9, info);
        EXPECT_THAT(info, isPermit(0x08070605, 0x0e0d, 0, 0));
        EXPECT_EQ(info.ComplexFeatureID.size(), 0u);
        EXPECT_EQ(failureOf<BufferReaderException>([&] { rig.api->getCpuPermitInfo(rig.caller, 9, info); }), cutShort);
        EXPECT_EQ(failureOf<BufferReaderException>([&] { rig.api->getChipsetPermitInfo(rig.caller, 9, info); }),
                  cutShort);
    }
}

TEST(PassThrough, HandsOnTheBodyOfASuccessfulReply) {
    for (const CommandSet set : distinctSets) {
        Rig rig(set, {reply(counting(11)), reply(counting(11), 26), Bytes(), zeros(15)});
        const auto pass = [&] {
            return rig.api->passThrough(rig.caller, {0x0102, 0x0304}, Buffer(hex("aabbcc")), rig.out);
        };
        EXPECT_EQ(pass(), 0u);
        EXPECT_EQ(rig.caller.requests[0], command(set, "0000000b 03000000 0201 0403 aabbcc"));
        EXPECT_EQ(rig.output(), counting(11));
        rig.log.lines.clear();
        EXPECT_EQ(pass(), 13u);
        EXPECT_EQ(pass(), 13u);
        EXPECT_EQ(failureOf<BufferReaderException>(pass), cutShort);
        EXPECT_EQ(reasonOf(pass), QxiException::DRUV_COMM_FAILED);
        EXPECT_EQ(rig.output(), Bytes());
        EXPECT_THAT(rig.log.lines,
                    ElementsAre("[INF] rspHeader.stHeader.byResponse:      0x84000000",
                                "[INF] rspHeader.stHeader.wResponseLength: 15",
                                "[INF] rspHeader.byStatus:                 0x1a", "[ERR] QXI returned 0 bytes"));
    }
}

TEST(PlatformVersion, IsTheMajorOneUnlessRefused) {
    for (const CommandSet set : earlySets) {
        Rig rig(set, {with(versionReply, 12, le32(1)), versionReply});
        uint8_t major = 0;
        EXPECT_EQ(rig.api->getPlatformVersion(rig.caller, major), 10u);
        EXPECT_EQ(major, 0);
        EXPECT_EQ(rig.api->getPlatformVersion(rig.caller, major), 0u);
        EXPECT_EQ(major, 8);
        EXPECT_EQ(rig.headlines(), "[DBG] GetPlatformVersion: major version = 08, minor version = 03\n");
    }
}

}  // namespace
}  // namespace kobr
