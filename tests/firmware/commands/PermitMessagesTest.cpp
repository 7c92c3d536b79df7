#include "tests/firmware/commands/Rig.h"

namespace kobr {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

struct Step {
    const char* name;
    QXI_STATUS (*run)(Rig&);
};
constexpr Step create = {"create", [](Rig& rig) { return rig.create(); }};
constexpr Step exchange = {"exchange", [](Rig& rig) { return rig.exchange(); }};
constexpr Step installCreated = {"install created", [](Rig& rig) { return rig.installCreated(); }};
constexpr Step installExchanged = {"install exchanged", [](Rig& rig) { return rig.installExchanged(); }};
constexpr Step recover = {"recover", [](Rig& rig) { return rig.recover(); }};
constexpr Step confirm = {"confirm", [](Rig& rig) { return rig.confirm(); }};

Bytes from16(const Bytes& bytes) {
    return {bytes.begin() + 16, bytes.end()};
}

TEST(PermitMessages, SendsEachRequestInTheLayoutOfItsGeneration) {
    for (const CommandSet set : allSets) {
        Rig rig(set);
        for (const Step& step : {create, exchange, installCreated, installExchanged, recover, confirm}) {
            EXPECT_EQ(reasonOf([&] { step.run(rig); }), QxiException::DRUV_COMM_FAILED) << step.name;
            if (set < QX9 || step.run != recover.run) continue;
            EXPECT_EQ(rig.log.lines.back(),
                      "[ERR] kobr::QX9FirmwareApi::recoverPermit: GetPendingMessage command failed.");
        }
        const auto firstMessage = [&](const char* messageCommand, const char* subjectAndFeatures) {
            return join({command(set, "00000004 64000000 0300 0000 8000 4800 58455624"),
                         hex(set < QX8 ? "00000200" : "00000300"), hex("64000000 00000000 44332211 88776655"),
                         hex(messageCommand), zeros(40), hex(subjectAndFeatures), rig.capability});
        };
        const Bytes install = join({command(set, "00000004 94010000 0300 0000"), permitMessage});
        EXPECT_THAT(rig.caller.requests,
                    ElementsAre(firstMessage("00000000", set < QX8 ? "03000000 e300f200" : "03000000 d100f200"),
                                firstMessage("20000000", set < QX8 ? "03000000 e300f200" : "a4a3a2a1 d100f200"),
                                install, install, command(set, "00000005 00000000 0300 0000"),
                                join({command(set, "00000004 50010000 0300 0000"), finalMessage})));
        EXPECT_THAT(rig.caller.clients, testing::Each(DruvClientType::VexClient));
    }
}

TEST(PermitMessages, TakesAReplyOfTheCapacityAndNoLongerOne) {
    const struct {
        CommandSet set;
        Step step;
        uint16_t classId;
        size_t capabilitySize, capacity;
    } cases[] = {
        {Dov, create, 0, 20, 472},
        {Dov, create, 2, 108, 560},
        {Wul, create, 2, 1208, 1660},
        {Dov, exchange, 0, 88, 1120},
        {Dov, exchange, 0, 89, 1376},
        {Wul, exchange, 2, 1208, 3680},
        {Dov, installCreated, 0, 78, 1120},
        {Dov, installExchanged, 2, 79, 1376},
        {Wul, installCreated, 1, 20, 1888},
        {Dov, recover, 1, 1208, 1888},
        {Wul, recover, 2, 1208, 3680},
        {QX8, create, 0, 172, 864},
        {QX8, create, 0, 173, 1120},
        {QX8, create, 2, 1208, 2144},
        {QX8, exchange, 0, 26, 1120},
        {QX8, exchange, 0, 27, 1376},
        {QX8, exchange, 5, 644, 2656},
        {QX8, installCreated, 1, 30, 1120},
        {QX8, installExchanged, 0, 31, 1376},
        {QX8, recover, 2, 1208, 3680},
        {QX9, recover, 1, 20, 1120},
        {QX12, recover, 8, 804, 2912},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step.name + (" " + std::to_string(c.capabilitySize)));
        const uint8_t recordId = c.set < QX8 && c.step.run == create.run ? 0x82 : 0x81;
        Rig rig(c.set, {messageReply(c.capacity, recordId), messageReply(c.capacity + 1, recordId)});
        rig.request.classId = c.classId;
        rig.capability = record(4, c.capabilitySize);
        EXPECT_EQ(c.step.run(rig), 0u);
        EXPECT_EQ(rig.output(), from16(messageReply(c.capacity, recordId)));
        EXPECT_EQ(reasonOf([&] { c.step.run(rig); }), c.step.run == recover.run
                                                          ? QxiException::PENDING_MESSAGE_OF_DIFFERENT_CLASS
                                                          : QxiException::DRUV_COMM_FAILED);
    }
}

TEST(PermitMessages, HandsOnAShorterReplyWithOrWithoutTheZerosOfItsBlock) {
    const struct {
        CommandSet set;
        Step step;
        size_t written;
    } cases[] = {{Dov, exchange, 1104}, {Wul, installCreated, 1104}, {Dov, recover, 1104}, {QX8, create, 848},
                 {QX8, exchange, 1104}, {QX8, installCreated, 184},  {QX8, recover, 184},  {QX9, recover, 184}};
    for (const auto& c : cases) {
        Rig rig(c.set, {messageReply(200), messageReply(200)});
        EXPECT_EQ(c.step.run(rig), 0u) << c.step.name;
        EXPECT_EQ(rig.output(), resized(from16(messageReply(200)), c.written)) << c.step.name;

        rig.out = BufferWriter(rig.storage.data(), c.written - 1);
        EXPECT_EQ(failureOf<BufferWriterException>([&] { c.step.run(rig); }), noRoom) << c.step.name;
        EXPECT_EQ(rig.out.position(), 0u) << c.step.name;
    }
}

TEST(PermitMessages, QX9RefusesAReplyBelowTheMinimum) {
    for (const auto& [step, minimum] : {std::pair(create, 864u), {exchange, 1120}, {installCreated, 1120}}) {
        SCOPED_TRACE(step.name);
        Rig rig(QX9, {messageReply(minimum), messageReply(minimum - 1)});
        EXPECT_EQ(step.run(rig), 0u);
        EXPECT_EQ(rig.output(), from16(messageReply(minimum)));
        EXPECT_EQ(step.run(rig), 13u);
        EXPECT_EQ(rig.output(), Bytes());
    }

    const Bytes noHeader = resized(messageReply(864), 87);
    Rig rig(QX9, {noHeader, noHeader, noHeader});
    EXPECT_EQ(reasonOf([&] { rig.create(); }), QxiException::GENERIC);
    EXPECT_THAT(rig.log.lines.back(),
                HasSubstr("[ERR] kobr::QX9FirmwareApi::isValidResponse: Error while reading header and status.KOBR"));
    EXPECT_EQ(failureOf<AssertException>([&] { rig.installCreated(); }),
              "Platform message reader does not have enough data to contain VEX_MESSAGE_HEADER");
    EXPECT_EQ(failureOf<BufferReaderException>([&] { rig.confirm(); }), cutShort);
}

TEST(PermitMessages, ARefusalWritesNothing) {
    // QX9 names the reply's status only in the steps that do not judge the reply by its size.
    const struct {
        Step step;
        const char* qx9Line;
    } steps[] = {
        {create, "[ERR] kobr::QX9FirmwareApi::createPermit: Invalid response returned from QXI"},
        {exchange, "[ERR] kobr::QX9FirmwareApi::exchangePermit: Invalid response returned from QXI"},
        {installCreated, "[ERR] kobr::QX9FirmwareApi::installPermit: Invalid response returned from QXI."},
        {installExchanged, "[ERR] kobr::QX9FirmwareApi::installPermit: Invalid response returned from QXI."},
        {recover, "[ERR] kobr::QX9FirmwareApi::recoverPermit: VEX Status: 0x0c [VEX_STATUS_PENDING_MESSAGE_FOUND]"},
        {confirm, "[ERR] kobr::QX9FirmwareApi::confirmPermit: VEX Status: 0x0c [VEX_STATUS_PENDING_MESSAGE_FOUND]"},
    };
    for (const CommandSet set : distinctSets) {
        for (const auto& [step, qx9Line] : steps) {
            SCOPED_TRACE(step.name);
            Rig rig(set, {reply(messageHeader(20), 12)});
            EXPECT_EQ(step.run(rig), 13u);
            EXPECT_EQ(rig.output(), Bytes());
            if (set == QX9) {
                EXPECT_EQ(rig.log.lines.back(), qx9Line);
                continue;
            }
            EXPECT_THAT(rig.log.lines.back(),
                        testing::EndsWith(set == Dov   ? ": VEX Error: Unknown Error"
                                          : set == Wul ? ": VEX Error: Permit already activated"
                                                       : ": VEX Error: 0x14 [VEX_STATUS_PERMIT_ALREADY_ACTIVATED]"));
        }
    }
}

TEST(PermitMessages, OnlyStatus12RefusesAStepBeforeTheLastOnDovAndWul) {
    for (const CommandSet set : distinctSets) {
        for (const Step& step : {exchange, installCreated, recover}) {
            Rig rig(set, {with(messageReply(1120), 12, le32(5))});
            EXPECT_EQ(step.run(rig), set < QX8 ? 0u : 13u) << step.name;
        }
        EXPECT_EQ(Rig(set, {reply(messageHeader(), 5)}).confirm(), 13u);
    }
}

TEST(PermitMessages, ReportsAShortTransactionFromQX8OnEvenWhenRefused) {
    for (const CommandSet set : {QX8, QX9}) {
        Rig rig(set,
                {reply(messageHeader(0, 1)), with(messageReply(1120), 52, le32(2)), reply(messageHeader(0, 3), 5)});
        EXPECT_EQ(rig.installCreated(), 0u);
        EXPECT_TRUE(rig.flag);
        EXPECT_EQ(rig.output(), messageHeader(0, 1));
        EXPECT_EQ(rig.installExchanged(), 0u);
        EXPECT_FALSE(rig.flag);
        EXPECT_EQ(rig.installCreated(), 13u);
        EXPECT_TRUE(rig.flag);
    }
    Rig rig(Dov, {with(messageReply(1120), 52, le32(1))});
    rig.flag = true;
    EXPECT_EQ(rig.installCreated(), 0u);
    EXPECT_FALSE(rig.flag);
}

TEST(PermitMessages, OnlyARecoveryMayEndAfterAMessageHeaderWithAStatus) {
    for (const CommandSet set : allSets) {
        const Bytes nothing = reply(messageHeader(11));
        Rig rig(set, {nothing, resized(nothing, 1120)});
        EXPECT_EQ(rig.recover(), 7u);
        EXPECT_THROW(rig.installCreated(), BufferReaderException);
        EXPECT_EQ(rig.output(), Bytes());
    }
}

TEST(PermitMessages, ARecoveryDoesNotTrustTheLengthOfItsReply) {
    for (const CommandSet set : {QX8, QX9}) {
        const auto claiming = [](uint32_t length) { return with(messageReply(1120), 8, le32(length)); };
        Rig rig(set, {claiming(3), claiming(1125), claiming(1124), claiming(1109)});
        EXPECT_EQ(failureOf<AssertException>([&] { rig.recover(); }), "Invalid VEX response length");
        EXPECT_EQ(failureOf<AssertException>([&] { rig.recover(); }), "Invalid response length");
        EXPECT_THROW(rig.recover(), BufferReaderException);
        EXPECT_THROW(rig.recover(), BufferReaderException);
        EXPECT_EQ(rig.output(), Bytes());
    }
}

// A block of a fixed size hides a cut behind the length of the record: the missing bytes read as zeros.
TEST(PermitMessages, HandsOnNothingOfAReplyThatIsCutShort) {
    const Step grum = {"group key", [](Rig& rig) { return rig.exchangeGrum(); }};
    for (const CommandSet set : distinctSets) {
        for (const Step& step : {create, exchange, grum, installCreated, recover}) {
            const bool fixedBlock = set < QX9 || step.run == recover.run;
            const size_t firstAccepted = step.run == grum.run ? 96 : fixedBlock ? 91 : 864;
            Rig rig(set);
            for (size_t size = 0; size < firstAccepted; ++size) {
                rig.caller.replies = {resized(messageReply(864), size)};
                try {
                    EXPECT_EQ(step.run(rig), 13u) << step.name << " " << size;
                } catch (const BaseException&) {
                }
                EXPECT_EQ(rig.output(), Bytes()) << step.name << " " << size;
            }
        }
    }
}

TEST(PermitMessages, SendsNoMalformedServerMessage) {
    for (const CommandSet set : distinctSets) {
        Rig rig(set);
        for (const size_t size : {335, 337}) {
            EXPECT_EQ(failureOf<AssertException>([&] { rig.confirm(resized(finalMessage, size)); }),
                      "Wrong request size");
        }
        for (size_t size = 0; size < permitMessage.size(); ++size) {
            EXPECT_THROW(rig.installCreated(resized(permitMessage, size)), BufferReaderException) << size;
            EXPECT_THROW(rig.installExchanged(resized(permitMessage, size)), BufferReaderException) << size;
        }
        for (size_t size = 0; set >= QX8 && size < 76; ++size) {
            EXPECT_EQ(failureOf<BufferReaderException>([&] { rig.exchangeGrum(resized(grumMessage, size)); }),
                      cutShort);
        }
        EXPECT_THAT(rig.caller.requests, testing::IsEmpty());
    }
}

TEST(GroupKeyExchange, HandsOnTheAnswerAndTellsARevokedPlatform) {
    for (const CommandSet set : {QX8, QX9}) {
        Rig rig(set, {messageReply(96), reply(messageHeader(0x1000B), 23), reply(messageHeader(0x1000A), 23),
                      reply(messageHeader(0x1000B), 5)});
        EXPECT_EQ(rig.exchangeGrum(), 0u);
        EXPECT_EQ(rig.caller.requests[0], join({command(set, "00000004 74010000 0300 0000"), grumMessage}));
        EXPECT_EQ(rig.output(), from16(messageReply(96)));
        EXPECT_EQ(rig.exchangeGrum(), 30u);
        EXPECT_THAT(rig.log.text(), HasSubstr("Sigma session error status: 0x1000b [STATUS_SIGRL_PLATFORM_REVOKED]"));
        EXPECT_EQ(rig.exchangeGrum(), 13u);
        EXPECT_EQ(rig.exchangeGrum(), 13u);
        EXPECT_EQ(rig.output(), Bytes());
    }
    const Bytes cut = resized(messageReply(96), 95);
    EXPECT_EQ(failureOf<BufferReaderException>([&] { Rig(QX8, {cut}).exchangeGrum(); }), cutShort);
    EXPECT_EQ(Rig(QX9, {cut}).exchangeGrum(), 13u);
}

TEST(GroupKeyExchange, OnlyQX9ChecksTheLengthOfTheKeyRecord) {
    for (const auto& [length, fits] : {std::pair<uint16_t, bool>(3, false), {4, true}, {5, false}, {65535, false}}) {
        const Bytes message = join({messageHeader(), hex("0900"), le16(length)});
        EXPECT_EQ(Rig(QX8, {messageReply(96)}).exchangeGrum(message), 0u);
        Rig rig(QX9, {messageReply(96)});
        EXPECT_EQ(reasonOf([&] { rig.exchangeGrum(message); }),
                  fits ? std::nullopt : std::optional(QxiException::GENERIC));
        if (fits) continue;
        EXPECT_EQ(rig.log.text(), "[ERR] [0x_] exchangeGrum: incorrect size in S2Vlr\n");
    }
}

TEST(GroupKeyExchange, DependsOnClassAndPlatformOnQX8) {
    for (const PlatformType type :
         {PlatformType::KIV, PlatformType::MOQ, PlatformType::VUN, PlatformType::WUL_QX8, PlatformType::HOZ}) {
        const bool older = type == PlatformType::WUL_QX8 || type == PlatformType::HOZ;
        for (const uint16_t classId : {0, 3, 4, 5, 7})
            EXPECT_TRUE(QX8FirmwareApi::isSigmaSessionRequired(classId, type));
        for (const uint16_t classId : {1, 2}) EXPECT_EQ(QX8FirmwareApi::isSigmaSessionRequired(classId, type), !older);
    }
    Rig rig(QX8);
    rig.request.classId = 6;
    EXPECT_EQ(failureOf<Exception>([&] { rig.create(); }), "isSigmaSessionRequired:Unsupported permit class: 6");
    rig.request.classId = 8;
    EXPECT_EQ(failureOf<Exception>([&] { rig.exchange(); }), "isSigmaSessionRequired:Unsupported permit class: 8");
    EXPECT_THAT(rig.caller.requests, testing::IsEmpty());
}

}  // namespace
}  // namespace kobr
