#include <gtest/gtest.h>

#include "firmware/dumps/DovDumps.h"
#include "firmware/dumps/Qx8Dumps.h"
#include "firmware/dumps/Qx9Dumps.h"
#include "firmware/dumps/VlrReader.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"
#include "tests/firmware/dumps/Samples.h"

namespace kobr {
namespace {

using namespace test;
using namespace test::samples;

const std::string location = "KOBR\\SupportCore\\Buffer:29:";
const std::string cannotCast = location + "Unable to cast - not enough data in the buffer";
const std::string cannotLook = location + "Unable to cast - not enough data";
const std::string cannotSkip = location + "Unable to skip - buffer too small";
const std::string cannotRead = location + "Unable to read - not enough data in the buffer";
const std::string cannotPeek = location + "Unable to peek - not enough data in the buffer";

// One generation's dumps, and the texts in which it differs from the others.
struct Family {
    const char* name;
    std::string (*created)(const RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST&);
    std::string (*exchanged)(const RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST&);
    std::string (*response)(const VEX_SEND_PS_PERMIT_RESPONSE&);
    std::string (*installed)(const RECEIVE_VEX_PS_PERMIT_INSTALLED&);
    std::string (*confirmation)(const VEX_SEND_PS_PERMIT_INSTALLED_RESPONSE&);
    std::string (*confirmed)(const SEND_VEX_MESSAGE_RSP&);
    std::string lead, commandText, replyText;
    std::string createResponseTitle, exchangeResponseTitle, confirmationTitle, confirmedTitle;
    std::string createPayloadText;
    bool refusesOnEveryStatus;

    std::string requestStart(const std::string& title) const {
        return lead + title + "\n" + commandText + messageHeaderText;
    }
    std::string replyStart(const std::string& title, const std::string& status = "00000000") const {
        return lead + title + "\n" + replyText + " byStatus: 0x" + status + "\n" + messageHeaderText;
    }
};

void PrintTo(const Family& family, std::ostream* out) {
    *out << family.name;
}

const Family families[] = {
    {"Dov", dov::toString, dov::toString, dov::toString, dov::toString, dov::toString, dov::toString, "",
     wynCommandText, wynReplyText, "SEND_VEX_PS_CREATE_PERMIT_RESPONSE", "SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE",
     "WYN_SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE", "WYN_VEX_GENERIC_RSP", containerText, false},
    {"Qx8", qx8::toString, qx8::toString, qx8::toString, qx8::toString, qx8::toString, qx8::toString, "",
     vexCommandText, vexReplyText, "SEND_VEX_PS_CREATE_PERMIT_RESPONSE", "SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE",
     "SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE_WYN", "SEND_VEX_MESSAGE_RSP", encryptedText, true},
    {"Qx9", qx9::toString, qx9::toString, qx9::toString, qx9::toString, qx9::toString, qx9::toString, "\n",
     vexCommandText, vexReplyText, "VEX_SEND_PS_CREATE_PERMIT_RESPONSE", "VEX_SEND_PS_EXCHANGE_PERMIT_RESPONSE",
     "VEX_SEND_PS_PERMIT_INSTALLED_RESPONSE", "SEND_VEX_MESSAGE_RSP", encryptedText, true},
};

struct MessageDumps : testing::TestWithParam<Family> {
    const Family& family = GetParam();
    LogCapture log;
};
INSTANTIATE_TEST_SUITE_P(, MessageDumps, testing::ValuesIn(families), testing::PrintToStringParamName());

// What a dump throws for every cut of a message that is shorter than `below` and that no earlier row covers.
struct Cuts {
    size_t below;
    std::string failure;
};

void expectFailures(const Bytes& message, std::initializer_list<Cuts> rows, auto dump) {
    size_t size = 0;
    for (const Cuts& row : rows) {
        for (; size < row.below; ++size) {
            const Bytes cut(message.begin(), message.begin() + size);
            EXPECT_EQ(failureOf<BufferReaderException>([&] { dump(cut); }), row.failure) << size << " bytes";
        }
    }
    EXPECT_EQ(size, message.size());
}

TEST_P(MessageDumps, FindThePayloadOfM2AmongOtherRecords) {
    const Bytes m2 = reply(0, join({stranger, container, encrypted, zeros(40)}));
    EXPECT_EQ(family.created({m2}),
              family.replyStart("RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST") + family.createPayloadText);
    EXPECT_EQ(family.exchanged({m2}), family.replyStart("RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST") + encryptedText);
    EXPECT_EQ(log.text(), "");
}

TEST_P(MessageDumps, EndARefusalAfterTheMessageHeader) {
    const Bytes twelve = reply(12);
    EXPECT_EQ(family.created({twelve}), family.replyStart("RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST", "0000000c"));
    EXPECT_EQ(family.installed({twelve}), family.replyStart("RECEIVE_VEX_PS_PERMIT_INSTALLED", "0000000c"));

    const Bytes five = reply(5, encrypted);
    const std::string rest = family.refusesOnEveryStatus ? "" : encryptedText;
    EXPECT_EQ(family.exchanged({five}), family.replyStart("RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST", "00000005") + rest);
    EXPECT_EQ(family.installed({five}), family.replyStart("RECEIVE_VEX_PS_PERMIT_INSTALLED", "00000005") + rest);
}

TEST_P(MessageDumps, ShowM3InOneOrderWhicheverItComesIn) {
    EXPECT_EQ(family.response({request(join({container, stranger, signature})), true}),
              family.requestStart(family.createResponseTitle) + containerText + signatureText);
    for (const Bytes& records : {join({authId, container, signature}), join({container, authId, signature})}) {
        EXPECT_EQ(family.response({request(records), false}),
                  family.requestStart(family.exchangeResponseTitle) + authIdText + containerText + signatureText);
    }
    EXPECT_EQ(log.text(), "");
}

TEST_P(MessageDumps, TakeTheRecordOfM4FromDirectlyBehindTheHeader) {
    const std::string start = family.replyStart("RECEIVE_VEX_PS_PERMIT_INSTALLED");
    EXPECT_EQ(family.installed({reply(0, encrypted)}), start + encryptedText);
    EXPECT_EQ(family.installed({reply(0, join({hex("33ee0900 01eeeeee ab"), encrypted}))}),
              start +
                  "  VlrHeader.ID:      0x33\n"
                  "  VlrHeader.Length:  9\n"
                  "  Algorithm: 0x1\n"
                  "  EncryptedData: XXXXXXAB\n");
    EXPECT_EQ(family.installed({.reply = reply(0), .shortTransaction = true}), start);
}

TEST_P(MessageDumps, NeedNoRecordInARecoveryWithNothingPending) {
    const Bytes nothing = reply(0, zeros(64));
    EXPECT_EQ(family.installed({.reply = nothing, .recovery = true}),
              family.replyStart("RECEIVE_VEX_PS_PERMIT_INSTALLED"));
    EXPECT_EQ(failureOf<BufferReaderException>([&] { family.installed({nothing}); }), cannotRead);

    const Bytes pending = with(reply(0, encrypted), 48, le32(0));
    EXPECT_TRUE(family.installed({.reply = pending, .recovery = true}).ends_with(encryptedText));
}

TEST_P(MessageDumps, ShowM5AndItsReply) {
    EXPECT_EQ(family.confirmation({request(signature)}), family.requestStart(family.confirmationTitle) + signatureText);
    EXPECT_EQ(family.confirmed(as<SEND_VEX_MESSAGE_RSP>(reply(0x1d))),
              family.replyStart(family.confirmedTitle, "0000001d"));
}

TEST_P(MessageDumps, RefuseEveryCutOfAMessage) {
    const auto encryptedCuts = {Cuts{93, cannotCast}, Cuts{96, cannotSkip}, Cuts{102, cannotRead}};
    expectFailures(reply(0, encrypted), encryptedCuts, [&](ByteView cut) { family.exchanged({cut}); });
    expectFailures(reply(0, encrypted), encryptedCuts, [&](ByteView cut) { family.installed({cut}); });
    expectFailures(request(join({container, signature})),
                   {{16, cannotCast}, {92, cannotLook}, {100, cannotPeek}, {364, cannotLook}}, [&](ByteView cut) {
                       family.response({cut, true});
                   });
    expectFailures(request(join({authId, container, signature})),
                   {{16, cannotCast}, {120, cannotLook}, {128, cannotPeek}, {392, cannotLook}}, [&](ByteView cut) {
                       family.response({cut, false});
                   });
    expectFailures(request(signature), {{352, cannotCast}}, [&](ByteView cut) { family.confirmation({cut}); });
}

TEST(DovCreateReply, IsRefusedWhereverItIsCut) {
    expectFailures(reply(0, container), {{88, cannotCast}, {92, cannotLook}, {100, cannotPeek}},
                   [](ByteView cut) { dov::toString(RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST{cut}); });
}

TEST_P(MessageDumps, RefuseARecordThatLiesAboutItsLength) {
    for (const uint16_t length : {0, 7, 15, 0xFFFF}) {
        const Bytes m2 = reply(0, with(encrypted, 2, le16(length)));
        EXPECT_EQ(failureOf<BufferReaderException>([&] { family.exchanged({m2}); }), cannotRead) << length;
    }
    for (const uint16_t length : {0, 3, 277, 0xFFFF}) {
        const Bytes m3 = request(join({with(container, 2, le16(length)), signature}));
        EXPECT_EQ(failureOf<BufferReaderException>([&] { family.response({m3, true}); }), cannotPeek) << length;
    }
    EXPECT_TRUE(family.exchanged({reply(0, with(encrypted, 2, le16(8)))}).ends_with("  EncryptedData: \n"));
}

TEST_P(MessageDumps, RefuseAnExchangeWithoutItsAuthorisation) {
    const Bytes m3 = request(join({container, signature}));
    EXPECT_EQ(failureOf<BufferReaderException>([&] { family.response({m3, false}); }), cannotLook);
}

TEST(VlrReader, StopsAtTheRecordOrWhereItCannotGoOn) {
    const std::string logged = "[ERR] VlrReader::skipToVlr(): Exception: ";
    const struct {
        Bytes rest;
        bool found;
        std::string log;
    } cases[] = {
        {hex("81000400"), true, ""},
        {hex("8100ffff"), true, ""},
        {{}, false, ""},
        {hex("81000000 81000400"), false, ""},
        {hex("810004"), false, logged + cannotLook + "\n"},
        {hex("33000900 81000400"), false, logged + cannotSkip + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rest));
        const Bytes bytes = join({stranger, c.rest});
        BufferReader reader(bytes);
        LogCapture log;
        EXPECT_EQ(VlrReader::skipToVlr(reader, VlrId::EncryptedData), c.found);
        EXPECT_EQ(reader.position(), 6u);
        EXPECT_EQ(log.text(), c.log);
    }
}

}  // namespace
}  // namespace kobr
