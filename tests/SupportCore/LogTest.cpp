#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <thread>

#include "SupportCore/Exception.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/LogSink.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"

namespace {

using namespace test;
using testing::ElementsAre;

// Runs an action for each line while it lives.
class ActingOutlet : public LogOutlet {
public:
    explicit ActingOutlet(std::function<void()> action) : action_(std::move(action)) {
        LogSink::instance().AddOutlet(this);
    }
    ~ActingOutlet() override { LogSink::instance().RemoveOutlet(this); }

    void Write(const kobr::string_t&, const kobr::string_t&, const kobr::string_t&, LogLevel) override { action_(); }

private:
    std::function<void()> action_;
};

TEST(LogItem, BeginsWithItsOriginAndTakesTheLastLevelSet) {
    LogCapture log;
    LogItem("f");
    LogItem("Class", "f").verbose() << "a";
    LogItem(reinterpret_cast<const void*>(0x1AB0), "f").fatal() << 16;
    (LogItem().error() << "b").info();
    EXPECT_THAT(log.lines, ElementsAre("[DBG] f: ", "[VER] Class::f: a", "[FTL] [0x1ab0] [f] 16", "[INF] b"));
}

TEST(LogItem, WritesEachTypeInItsOwnForm) {
    LogCapture log;
    LogItem() << 255 << " " << -1 << " " << INT64_MIN << " " << UINT32_MAX << " " << uint16_t{7} << " " << uint8_t{5};
    LogItem() << 16 << " " << NumberMode::Hex << 255 << " " << -1 << " " << int64_t{4096} << " " << uint8_t{0xAB} << " "
              << NumberMode::Decimal << 16;
    LogItem() << true << false << static_cast<const char*>(nullptr) << static_cast<const wchar_t*>(nullptr) << L"wide"
              << std::string("narrow");
    EXPECT_THAT(log.lines, ElementsAre("[DBG] 255 -1 -9223372036854775808 4294967295 7 05",
                                       "[DBG] 16 ff ffffffff 1000 ab 16", "[DBG] truefalseNULLNULLwidenarrow"));
}

TEST(LogItem, SwallowsWhateverAnOutletThrows) {
    int calls = 0;
    const ActingOutlet outlet([&] { throw ++calls; });
    LogItem() << "first";
    LogItem() << "second";
    EXPECT_EQ(calls, 2);
}

TEST(LogSink, RefusesANullOutletAndTheRemovalOfAnUnknownOne) {
    EXPECT_EQ(failureOf<AssertException>([] { LogSink::instance().AddOutlet(nullptr); }), "Outlet is NULL");
    EXPECT_EQ(failureOf<Exception>([] { LogSink::instance().RemoveOutlet(nullptr); }), "RemoveOutlet:Not found");
}

TEST(LogSink, HasNoOutletOnAnotherChannel) {
    LogCapture log;
    LogSink::instance().Write(L"unheard", LogLevel::FTL, 0);
    LogSink::instance().Write(L"heard", LogLevel::FTL, 1);
    EXPECT_THAT(log.lines, ElementsAre("[FTL] heard"));
}

TEST(LogSink, GivesWhatAnOutletLogsOnlyToTheOthers) {
    LogCapture log;
    const ActingOutlet outlet([] { LogItem() << "inner"; });
    LogItem() << "outer";
    EXPECT_THAT(log.lines, ElementsAre("[DBG] outer", "[DBG] inner"));
}

TEST(LogSink, LeavesNoThreadInsideARemovedOutlet) {
    const std::jthread writer([](std::stop_token stop) {
        while (!stop.stop_requested()) {
            LogItem() << "line";
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 20; ++round) {
        std::atomic<int> entered = 0, left = 0;
        {
            const ActingOutlet outlet([&] {
                ++entered;
                for (int i = 0; i < 20; ++i) std::this_thread::yield();
                ++left;
            });
            while (entered == 0) std::this_thread::yield();
        }
        ASSERT_EQ(left, entered);
    }
}

}  // namespace
