#include "tests/firmware/commands/Rig.h"

namespace kobr {
namespace {

using namespace test;
using testing::ElementsAre;

TEST(SystemIntegrator, IsReadFromTheSlotAfterItsIndex) {
    const struct {
        CommandSet set;
        DruvClientType client;
        Bytes request, filled, empty;
        const char* line;
    } cases[] = {
        {Wul, DruvClientType::VexClient, hex("0002 0000 00000008 00000000 0300 0000"),
         reply(resized(hex("bc0a 0100"), 12)), reply({}, 13), "[DBG] System Integrator ID for slot #2: 0x0ABC"},
        {QX8, DruvClientType::BoxuClient, hex("ff150000 03"), hex("ff950000 bc0a0100"), hex("ff9500e6 ffffffff"),
         "[DBG] System Integrator ID for slot #02: 0x10abc"},
    };
    for (const auto& c : cases) {
        Rig rig(c.set, {c.filled, c.empty});
        uint16_t id = 0;
        EXPECT_TRUE(rig.api->getSystemIntegratorID(rig.caller, 2, id));
        EXPECT_EQ(id, 0x0abc);
        EXPECT_EQ(rig.log.lines.back(), c.line);
        EXPECT_FALSE(rig.api->getSystemIntegratorID(rig.caller, 2, id));
        EXPECT_EQ(id, 0);
        EXPECT_EQ(rig.caller.requests[0], c.request);
        EXPECT_EQ(rig.caller.clients[0], c.client);
    }
}

TEST(SystemIntegrator, AWriteTellsTheSlotThatWasUsed) {
    const Bytes written = hex("ff930000"), filled = hex("ff950000 01000000"), empty = hex("ff9500e6 00000000");
    const struct {
        CommandSet set;
        uint16_t slot, used;
        std::deque<ScriptedCaller::Reply> replies;
        std::vector<Bytes> requests;
    } cases[] = {
        {Dov, 2, 3, {reply(hex("0300 ffff"))}, {hex("0002 0000 00000007 04000000 0200 0000 bc0a0000")}},
        {QX8, 2, 2, {written}, {hex("ff130000 bc0a0000 02")}},
        {QX8, 0, 1, {written, filled, empty}, {hex("ff130000 bc0a0000 00"), hex("ff150000 01"), hex("ff150000 02")}},
        {QX8,
         0,
         3,
         {written, filled, filled, filled},
         {hex("ff130000 bc0a0000 00"), hex("ff150000 01"), hex("ff150000 02"), hex("ff150000 03")}},
    };
    for (const auto& c : cases) {
        Rig rig(c.set);
        rig.caller.replies = c.replies;
        uint16_t slot = c.slot;
        rig.api->setSystemIntegratorID(rig.caller, 0x0abc, slot);
        EXPECT_EQ(slot, c.used);
        EXPECT_EQ(rig.caller.requests, c.requests);
    }
}

TEST(SystemIntegrator, ARefusalHasItsReason) {
    const struct {
        CommandSet set;
        bool write;
        Bytes reply;
        QxiException::QxiExceptionReason reason;
    } cases[] = {
        {Dov, false, reply({}, 16), QxiException::GENERIC},
        {Dov, true, reply({}, 13), QxiException::GENERIC},
        {Dov, true, reply({}, 14), QxiException::SYS_INT_SLOT_FULL},
        {Dov, true, reply({}, 15), QxiException::SYS_INT_INDEX_FULL},
        {Dov, true, reply({}, 16), QxiException::SYS_INT_INDEX_INVALID},
        {QX8, false, hex("ff9500e4 00000000"), QxiException::SYS_INT_INDEX_INVALID},
        {QX8, false, hex("ff9500e5 00000000"), QxiException::GENERIC},
        {QX8, false, zeros(7), QxiException::GENERIC},
        {QX8, false, zeros(9), QxiException::GENERIC},
        {QX8, true, hex("ff9300e4"), QxiException::SYS_INT_INDEX_INVALID},
        {QX8, true, hex("ff9300e5"), QxiException::SYS_INT_SLOT_IN_USE},
        {QX8, true, hex("ff9300e6"), QxiException::GENERIC},
        {QX8, true, zeros(5), QxiException::GENERIC},
    };
    uint16_t value = 1;
    for (const auto& c : cases) {
        Rig rig(c.set, {c.reply});
        const auto ask = [&] {
            c.write ? rig.api->setSystemIntegratorID(rig.caller, 7, value)
                    : void(rig.api->getSystemIntegratorID(rig.caller, 1, value));
        };
        EXPECT_EQ(reasonOf(ask), c.reason) << testing::PrintToString(c.reply);
        EXPECT_EQ(value, 1);
    }

    Rig rig(QX8, {zeros(3), hex("ff9300e5")});
    const auto write = [&] { rig.api->setSystemIntegratorID(rig.caller, 0x0abc, value); };
    EXPECT_EQ(failureOf<BufferReaderException>(write), cutShort);
    rig.log.lines.clear();
    reasonOf(write);
    EXPECT_THAT(rig.log.lines, ElementsAre("[DBG] Writing System Integrator ID 0xabc to slot #01",
                                           "[DBG] Error while setting system integrators, result = 229",
                                           "[DBG] Error: 0xe5 [STATUS_SLOT_IN_USE]"));
}

}  // namespace
}  // namespace kobr
