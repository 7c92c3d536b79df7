#include <gmock/gmock.h>

#include "Support/EtwLogOutlet.h"
#include "Support/StreamLogOutlet.h"
#include "tests/Support/win32/FakeEtw.h"
#include "tests/common/Failure.h"

namespace {

using namespace test;
using testing::ElementsAre;
using testing::Pair;

Bytes terminated(std::string_view text) {
    return resized({text.begin(), text.end()}, text.size() + 1);
}

void writeEveryLevel(LogOutlet& outlet) {
    for (const int level : {-1, 0, 1, 2, 3, 4, 7}) outlet.Write(L"time ", L"sink:", L"m", static_cast<LogLevel>(level));
}

TEST(StreamLogOutlet, KeepsTheLinesFromItsThresholdOnInEitherForm) {
    StreamLogOutlet brief(false), full(true);
    StreamLogOutlet::setThreshold(0);
    writeEveryLevel(brief);
    EXPECT_EQ(brief.text(), L"[VER] m\n[DBG] m\n[INF] m\n[ERR] m\n[FTL] m\nm\n");
    StreamLogOutlet::setThreshold(4);
    writeEveryLevel(full);
    EXPECT_EQ(full.text(), L"time sink:[FTL] m\ntime sink:m\n");
}

class Etw : public testing::Test {
protected:
    Etw() {
        EtwLogOutlet::setThreshold(-1);
        outlet.Register({});
    }

    // The name and the ETW level of each event that lines of every level give.
    std::string eventsOfEveryLevel() {
        etw.events.clear();
        writeEveryLevel(outlet);
        std::string events;
        for (const auto& event : etw.events) {
            events += reinterpret_cast<const char*>(event.blocks.at(2).second.data());
            events += std::to_string(event.descriptor[4]) + " ";
        }
        return events;
    }

    FakeEtw etw;
    EtwLogOutlet outlet;
};

TEST_F(Etw, AnEventDescribesItself) {
    outlet.Write(L"time ", L"sink:", L"x\x4E2D", LogLevel::ERR);

    const Bytes provider = join({hex("0d00"), terminated("ovraClient")});
    const Bytes event =
        join({hex("1a00 00"), terminated("Log"), terminated("logLevel"), hex("02"), terminated("Message"), hex("01")});
    EXPECT_THAT(etw.information, Pair(2, provider));
    ASSERT_EQ(etw.events.size(), 1u);
    EXPECT_EQ(etw.events[0].descriptor, hex("0000 00 0b 02 00 0000 0000000000000000"));
    EXPECT_THAT(etw.events[0].blocks, ElementsAre(Pair(2, provider), Pair(1, event), Pair(0, terminated("ERR")),
                                                  Pair(0, hex("7800 2d4e 0d00 0a00 0000"))));
}

TEST_F(Etw, WritesOnlyWhatTheSessionAndTheThresholdLetThrough) {
    EXPECT_EQ(eventsOfEveryLevel(), "VER5 DBG5 INF4 ERR2 FTL1 ");
    etw.control(1, 4);
    etw.control(2, 1);  // a request for the provider's state changes nothing
    EXPECT_EQ(eventsOfEveryLevel(), "INF4 ERR2 FTL1 ");
    EtwLogOutlet::setThreshold(3);
    EXPECT_EQ(eventsOfEveryLevel(), "ERR2 FTL1 ");
    etw.control(0, 5);
    EXPECT_EQ(eventsOfEveryLevel(), "");
    EXPECT_FALSE(outlet.Accepts(LogLevel::FTL));
}

TEST_F(Etw, TakesNoFinishedText) {
    EXPECT_EQ(failureOf<std::exception>([&] { outlet.Dump(L"text"); }),
              "EtwLogOutlet: Dump(const kobr::string_t& message) should not be called");
}

}  // namespace
