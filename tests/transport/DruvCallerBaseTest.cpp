#include <gtest/gtest.h>

#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"
#include "tests/common/ScriptedCaller.h"

namespace kobr {
namespace {

using namespace test;

const Bytes request = counting(20);

TEST(DruvCallerBase, SendsWhatTheReaderHasLeft) {
    ScriptedCaller caller{Bytes()};
    BufferReader reader(request);
    reader.skip(4);
    Buffer reply;
    EXPECT_TRUE(caller.MalCommand(DruvClientType::BoxuClient, reader, reply));
    EXPECT_EQ(caller.requests, std::vector<Bytes>{counting(16, 5)});
    EXPECT_EQ(caller.clients, std::vector{DruvClientType::BoxuClient});
    EXPECT_EQ(reader.position(), 20u);
}

TEST(DruvCallerBase, FillsAFixedBufferOnlyWithAReplyThatHasAStatusAndFits) {
    const Bytes untouched(20, 0xEE);
    const struct {
        ScriptedCaller::Reply reply;
        bool succeeds;
        size_t reportedSize;
    } cases[] = {
        {std::nullopt, false, 99}, {Bytes(), false, 99},     {counting(15), false, 99},
        {counting(16), true, 99},  {counting(20), true, 99}, {counting(21), false, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.reply));
        ScriptedCaller caller{c.reply, c.reply};
        Bytes first = untouched, second = untouched;
        size_t size = 99;
        EXPECT_EQ(caller.MalCommand(request.data(), 20, first.data(), 20, &size), c.succeeds);
        EXPECT_EQ(caller.MalCommand(request.data(), 20, second.data(), 20), c.succeeds);
        EXPECT_EQ(first, c.succeeds ? with(untouched, 0, *c.reply) : untouched);
        EXPECT_EQ(second, first);
        EXPECT_EQ(size, c.reportedSize);
        EXPECT_EQ(caller.clients, std::vector(2, DruvClientType::VexClient));
    }
}

TEST(DruvCallerBase, ExplainsWhyAFixedBufferWillNotDo) {
    ScriptedCaller caller{counting(20)};
    EXPECT_EQ(failureOf<AssertException>([&] { caller.MalCommand(request.data(), 20, nullptr, 16); }),
              "Response buffer is NULL");
    LogCapture log;
    caller.MalCommand(request.data(), 20, zeros(16).data(), 16);
    EXPECT_EQ(log.text(),
              "[DBG] MalCommand: QXI response expected size: 16, actual size: 20.\n"
              "[DBG] QXI Error: Response too big. Received: 20 but expected at most 16.\n");
}

}  // namespace
}  // namespace kobr
