#include "simulator/firmware/Firmware.h"

#include <gmock/gmock.h>

#include "simulator/firmware/PermitServer.h"
#include "tests/common/Bytes.h"

namespace {

using namespace test;
using sim::Generation;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

uint32_t word(const Bytes& bytes, size_t offset) {
    return bytes.at(offset) | bytes.at(offset + 1) << 8 | bytes.at(offset + 2) << 16 |
           uint32_t{bytes.at(offset + 3)} << 24;
}

Bytes sizeOf(const Bytes& bytes, size_t more = 0) {
    return le32(static_cast<uint32_t>(bytes.size() + more));
}

// Stands where the library would, with requests written by hand.
struct Host {
    explicit Host(std::string_view platform) : firmware(platform) {}

    bool fam() const { return firmware.platform().generation == Generation::Fam; }
    uint8_t version() const { return fam() ? 1 : firmware.platform().generation < Generation::Qx8 ? 2 : 3; }

    Bytes command(uint8_t code, const Bytes& body = {}, uint16_t classId = 0) const {
        return join({{0, version(), 0, 0, 0, 0, 0, code}, sizeOf(body), fam() ? Bytes{} : le32(classId), body});
    }

    Bytes m1(const Bytes& capability, uint16_t classId = 0, std::optional<uint32_t> handle = {}) const {
        const Bytes rest = join({le32(handle.value_or(classId)), zeros(fam() ? 0 : 4), capability});
        const Bytes header = join({hex("80004800 58455624"), le32(version() << 16), sizeOf(rest, 72),
                                   hex("00000000 11000000 22000000"), le32(handle ? 0x20 : 0), zeros(40)});
        return command(4, join({header, rest}), classId);
    }

    Bytes capability(uint16_t classId = 0, uint32_t feature = 1) const {
        return sim::capabilityFor(firmware.platform(), classId, feature);
    }

    Bytes send(const Bytes& request) { return firmware.handle(sim::Client::Vex, 0, request); }

    // The request that carries the server's answer to the message in a reply.
    Bytes answerTo(const Bytes& reply, uint16_t classId = 0) {
        return command(4, server.answer(Bytes(reply.begin() + 16, reply.end())).message, classId);
    }

    // Gives the size of every reply.
    std::vector<size_t> transact(const Bytes& first, uint16_t classId = 0) {
        std::vector<size_t> sizes;
        for (Bytes reply = send(first);; reply = send(answerTo(reply, classId))) {
            EXPECT_EQ(word(reply, 12), 0u);
            sizes.push_back(reply.size());
            if (reply.size() == 88) return sizes;
        }
    }

    sim::Firmware firmware;
    sim::PermitServer server;
};

TEST(SimulatedFirmware, CreatesAndExchangesAPermitWithRepliesOfItsGenerationsSizes) {
    const struct {
        const char* platform;
        uint16_t classId;
        std::vector<size_t> create, exchange;
    } cases[] = {
        {"FAM", 0, {472, 1120, 88}, {1120, 1120, 88}},
        {"DOV", 0, {472, 1120, 88}, {1120, 1120, 88}},
        {"DOV", 1, {472, 1888, 88}, {1120, 1888, 88}},
        {"DOV", 2, {560, 1376, 88}, {1376, 1376, 88}},
        {"WUL", 2, {1660, 3680, 88}, {3680, 3680, 88}},
        {"WUL_QX8", 0, {864, 352, 1120, 88}, {1120, 352, 1120, 88}},
        {"WUL_QX8", 2, {2144, 3680, 88}, {3680, 3680, 88}},
        {"KIV", 2, {2144, 352, 3680, 88}, {3680, 352, 3680, 88}},
        {"TOB", 1, {864, 352, 1120, 88}, {1120, 352, 1120, 88}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        Host host(c.platform);
        EXPECT_EQ(host.transact(host.m1(host.capability(c.classId), c.classId), c.classId), c.create);
        const Bytes better = host.capability(c.classId, 2);
        const uint32_t handle = host.version() == 3 ? 0x101 : c.classId;
        EXPECT_EQ(host.transact(host.m1(better, c.classId, handle), c.classId), c.exchange);

        ASSERT_EQ(host.firmware.permits.size(), 1u);
        EXPECT_EQ(host.firmware.permits[0].id, 0x101u);
        EXPECT_EQ(host.firmware.permits[0].capability, better);
        EXPECT_THAT(host.firmware.complaints, IsEmpty());
    }
}

TEST(SimulatedFirmware, RefusesARequestWithAnyFixedByteChanged) {
    const struct {
        const char* platform;
        size_t from, to;
    } cases[] = {
        {"FAM", 0, 32},   {"FAM", 40, 92}, {"FAM", 109, 112}, {"DOV", 0, 36},  {"DOV", 44, 92},
        {"DOV", 95, 100}, {"ZEF", 0, 36},  {"ZEF", 44, 92},   {"ZEF", 93, 94}, {"ZEF", 95, 100},
    };
    for (const auto& c : cases) {
        for (size_t offset = c.from; offset < c.to; ++offset) {
            Host host(c.platform);
            Bytes request = host.m1(host.capability());
            request[offset] ^= 0x40;
            EXPECT_NE(word(host.send(request), 12), 0u) << c.platform << " " << offset;
            EXPECT_EQ(host.firmware.complaints.size(), 1u) << c.platform << " " << offset;
            EXPECT_FALSE(host.firmware.transaction);
        }
    }
}

TEST(SimulatedFirmware, RefusesAMessageInTheFormOfItsGeneration) {
    for (const auto& [platform, status] : {std::pair{"FAM", 12u}, {"WUL", 12u}, {"KIV", 3u}, {"NEH", 3u}}) {
        Host host(platform);
        const Bytes reply = host.send(host.m1(with(host.capability(), 0, {5})));
        EXPECT_EQ(word(reply, 12), status) << platform;
        EXPECT_EQ(word(reply, 48), 3u) << platform;
    }
}

TEST(SimulatedFirmware, TakesOnlyTheNextUnalteredMessageOfTheOpenTransaction) {
    Host host("ZEF");
    const Bytes create = host.m1(host.capability());
    const Bytes abandoned = host.answerTo(host.send(create));
    const Bytes m21 = host.answerTo(host.send(create));
    host.send(abandoned);
    const Bytes m3 = host.answerTo(host.send(m21));
    host.send(m21);
    host.send(with(m3, 300, {0}));
    host.send(with(m3, 12, le16(1)));
    EXPECT_THAT(host.firmware.permits, IsEmpty());
    host.send(m3);
    host.send(create);

    EXPECT_EQ(host.firmware.permits.size(), 1u);
    EXPECT_THAT(host.firmware.complaints,
                ElementsAre(HasSubstr("no open transaction"), HasSubstr("out of order"), HasSubstr("altered"),
                            HasSubstr("not the class"), HasSubstr("pending")));
}

TEST(SimulatedFirmware, KeepsAnInterruptedTransactionForAServerThatNeverSawIt) {
    Host host("DOV");
    const Bytes m4 = host.send(host.answerTo(host.send(host.m1(host.capability()))));
    EXPECT_EQ(word(host.send(host.command(0x0D)), 52), 1u);
    EXPECT_EQ(word(host.send(host.command(0x0C)), 20), 0x101u);

    host.server = {};
    EXPECT_EQ(host.transact(host.command(5)), (std::vector<size_t>{m4.size(), 88}));
    EXPECT_EQ(word(host.send(host.command(0x0D)), 52), 0u);
    EXPECT_EQ(word(host.send(host.command(5)), 48), 11u);
    EXPECT_EQ(host.firmware.permits.size(), 1u);
}

TEST(SimulatedFirmware, IsProvisionedByItsOwnGroupsMaterialAndRekeyedByItsOwnPermit) {
    Host host("KIV");
    host.firmware.grum1 = {.groupId = 7, .needsPublicKey = true, .needsRekey = true, .busyQueriesAfterCertificates = 1};
    const auto state = [&] {
        return word(host.send(host.command(0x14, hex("00000300 00000000 00000000 00000000"))), 32) >> 3;
    };
    const auto provision = [&](uint32_t group) {
        const Bytes der = sim::certificate(group);
        const auto padding = static_cast<uint8_t>(-der.size() & 3);
        const Bytes data = join({sim::groupParameters(),
                                 sim::legacyCertificate(7),
                                 {30, padding},
                                 resized(sizeOf(der, 4 + padding), 2),
                                 der,
                                 zeros(padding)});
        return word(host.send(host.command(0x14, join({hex("00000300 01000000 00000000"), sizeOf(data), data}))), 12);
    };

    EXPECT_EQ(provision(9), 26u);
    EXPECT_EQ(state(), 0b1'010u);
    EXPECT_EQ(provision(7), 0u);
    EXPECT_EQ(state(), 0b1'001u);
    EXPECT_EQ(state(), 0b1'000u);
    host.transact(host.m1(resized(hex("0400 8802 6002"), 648), 5), 5);
    EXPECT_EQ(state(), 0u);
    EXPECT_THAT(host.firmware.permits, IsEmpty());
}

TEST(SimulatedFirmware, MeetsTheWulProbeWithoutComplaint) {
    const Bytes probe = hex("0002 0000 00000001 00000000 0000 0000");
    Host full("WUL_QX8");
    Host lite("WUL_QX8_LITE");
    Host later("KIV");
    EXPECT_EQ(full.send(probe).at(17), 3);
    EXPECT_EQ(word(lite.send(probe), 12), 27u);
    later.send(probe);
    EXPECT_THAT(lite.firmware.complaints, IsEmpty());
    EXPECT_THAT(later.firmware.complaints, ElementsAre(HasSubstr("version")));
}

TEST(PermitServer, TakesAZeroTailButNoMessageThatIsCutOrAltered) {
    Host host("DOV");
    const Bytes reply = host.send(host.m1(host.capability()));
    const Bytes m2(reply.begin() + 16, reply.end());
    EXPECT_EQ(host.server.answer(resized(m2, 2000)).status, 0u);
    for (size_t offset = 0; offset < m2.size(); ++offset) {
        const Bytes cut = resized(m2, offset);
        EXPECT_EQ(host.server.answer(cut).status, 2u) << offset;
        EXPECT_EQ(host.server.answer(resized(cut, m2.size())).status, 2u) << offset;
        EXPECT_EQ(host.server.answer(with(m2, offset, {static_cast<uint8_t>(m2[offset] ^ 1)})).status, 2u) << offset;
    }
}

TEST(PermitServer, OrdersTheRecordsOfAnExchangeAsTold) {
    for (const bool containerFirst : {false, true}) {
        Host host("FAM");
        host.server.containerFirst = containerFirst;
        host.firmware.addPermit();
        const Bytes m3 = host.answerTo(host.send(host.m1(host.capability(), 0, 0)));
        EXPECT_EQ(m3.size(), 760u);
        EXPECT_EQ(m3.at(84), containerFirst ? 0x82 : 2);
        EXPECT_EQ(word(host.send(m3), 12), 0u);
    }
}

}  // namespace
