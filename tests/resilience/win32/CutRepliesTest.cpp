// Installations through the built DLL in which one reply, the firmware's or the server's, is cut short.
#include <gtest/gtest.h>

#include <set>

#include "tests/common/SleepRecorder.h"
#include "tests/host/win32/Calls.h"
#include "tests/host/win32/Shortcut.h"
#include "tests/host/win32/World.h"

namespace test {
namespace {

struct Row {
    const char* platform;
    size_t replies;  // in one direct installation, the server's among them
    bool shortTransactions = false;
    int status = 0;  // when nothing is cut
};

constexpr Row rows[] = {
    {"FAM", 1, false, 2}, {"DOV", 8},  {"WUL", 9},  {"WUL_QX8", 12},  {"KIV", 10},       {"ZEF", 10},
    {"JOM", 10},          {"NEH", 10}, {"FAZ", 13}, {"KIV", 8, true}, {"FAZ", 11, true},
};

struct Cut {
    size_t index = SIZE_MAX;  // of the reply
    size_t length = 0;
    bool ofRefusal = false;  // the server's answer before it is altered, so that the firmware refuses that
};

// Stands before the firmware and the server, notes the replies that pass, and cuts one of them.
class Cutter : public sim::IFirmware, public sim::IServer {
public:
    struct Reply {
        bool fromServer;
        size_t size;
    };

    explicit Cutter(World& world) : world_(world) {}

    // Counts from 0 again. Without an argument nothing is cut.
    void aim(const Cut& cut = {}) {
        replies.clear();
        cut_ = cut;
    }

    Bytes handle(sim::Client client, uint32_t platform, const Bytes& request) override {
        return pass(false, world_.firmware.handle(client, platform, request));
    }

    Answer answer(const Bytes& message) override {
        Answer answer = world_.server.answer(message);
        answer.message = pass(true, answer.message);
        return answer;
    }

    std::vector<Reply> replies;

private:
    Bytes pass(bool fromServer, Bytes bytes) {
        const size_t index = replies.size();
        replies.push_back({fromServer, bytes.size()});
        if (cut_.ofRefusal && index + 1 == cut_.index) bytes.back() ^= 1;
        if (index == cut_.index) bytes.resize(cut_.length);
        return bytes;
    }

    World& world_;
    Cut cut_;
};

// A message has a header of 72 bytes, and the firmware puts 16 before it. The first record's header follows.
std::set<size_t> lengthsFor(const Cutter::Reply& reply) {
    const size_t headers = reply.fromServer ? 72 : 88;
    std::set<size_t> lengths = {headers + 1, headers + 4, headers + 8, reply.size / 2, reply.size - 1};
    for (size_t length = 0; length <= headers; ++length) lengths.insert(length);
    lengths.erase(lengths.lower_bound(reply.size), lengths.end());
    return lengths;
}

class CutReplies : public testing::TestWithParam<Row> {
protected:
    World world{GetParam().platform};
    sim::Firmware& firmware = world.firmware;
    const Library library;
    const SleepRecorder sleeps{library.module()};
    Cutter cutter{world};
    const Shortcut shortcut{library, cutter, cutter};

    ovraStatus run(bool direct) { return direct ? install(library) : installIndirectly(library, cutter); }

    void installWithCut(bool direct, const Cut& cut) {
        SCOPED_TRACE(testing::Message() << "direct " << direct << ", " << (cut.ofRefusal ? "refusal " : "reply ")
                                        << cut.index << " cut to " << cut.length);
        firmware.permits.clear();
        cutter.aim(cut);
        const ovraStatus status = run(direct);
        ASSERT_GT(cutter.replies.at(cut.index).size, cut.length);
        ASSERT_LE(firmware.permits.size(), 1u);
        if (status == STATUS_OK) {
            ASSERT_EQ(firmware.permits.size(), 1u);
            ASSERT_EQ(firmware.permits[0].capability, Order().capability.bytes());
            ASSERT_FALSE(firmware.transaction);
        }

        // A recovery adds no permit.
        const size_t expected = firmware.permits.size() + (GetParam().status == 0 && !firmware.pending());
        cutter.aim();
        ASSERT_EQ(run(direct), GetParam().status);
        ASSERT_EQ(firmware.permits.size(), expected);
        ASSERT_FALSE(firmware.transaction);
    }
};

TEST_P(CutReplies, NeverPassForAPermitAndLeaveTheNextCallWorking) {
    firmware.shortTransactions = GetParam().shortTransactions;
    for (const bool direct : {true, false}) {
        cutter.aim();
        ASSERT_EQ(run(direct), GetParam().status);
        const std::vector<Cutter::Reply> replies = cutter.replies;
        if (direct) {
            ASSERT_EQ(replies.size(), GetParam().replies);
        }

        for (size_t index = 0; index < replies.size(); ++index) {
            // Both kinds read the firmware's replies with the same code, but only one classifies the server's.
            if (!direct && !replies[index].fromServer) continue;
            for (const size_t length : lengthsFor(replies[index])) {
                ASSERT_NO_FATAL_FAILURE(installWithCut(direct, {index, length}));
            }

            // The worst that a cut can do is to take the status off a refusal, which is only the two headers.
            if (index == 0 || !replies[index - 1].fromServer) continue;
            for (const size_t length : lengthsFor({.fromServer = false, .size = 88})) {
                ASSERT_NO_FATAL_FAILURE(installWithCut(direct, {index, length, true}));
            }
        }
    }
    EXPECT_TRUE(apiLockIsFree());
}

INSTANTIATE_TEST_SUITE_P(Dll, CutReplies, testing::ValuesIn(rows), [](const auto& test) {
    return test.param.platform + std::string(test.param.shortTransactions ? "_Short" : "");
});

}  // namespace
}  // namespace test
