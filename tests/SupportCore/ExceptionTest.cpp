#include <gmock/gmock.h>

#include "SupportCore/ResourceException.h"
#include "tests/common/Failure.h"

namespace {

using namespace test;
using testing::ElementsAre;

TEST(Exception, JoinsItsLocationAndValuesWithOnlyAColon) {
    EXPECT_STREQ(Exception().what(), "");
    EXPECT_STREQ((Exception("") << "x").what(), "x");
    EXPECT_STREQ(Exception("here").what(), "here:");
    EXPECT_STREQ((Exception("here") << -5 << std::string("a") << 4294967295u << 'b' << uint8_t{'c'}).what(),
                 "here:-5a4294967295bc");
    EXPECT_STREQ((Exception() << 16 << " " << NumberMode::Hex << int64_t{4096} << " " << -1).what(),
                 "16 1000 ffffffff");
    EXPECT_STREQ(AssertException("Invalid currentPos").what(), "Invalid currentPos");
}

TEST(Exception, KeepsItsTypeAndTextThroughAChainOfInsertions) {
    const auto raise = [] { throw InternalError("setup") << "error " << 5; };
    EXPECT_EQ(failureOf<InternalError>(raise), "setup:error 5");
    EXPECT_EQ(failureOf<Exception>(raise), "setup:error 5");
    EXPECT_EQ(failureOf<std::exception>(raise), "setup:error 5");
}

template <typename Handled>
bool catches(const auto& thrown) {
    try {
        throw thrown;
    } catch (const Handled&) {
        return true;
    } catch (...) {
        return false;
    }
}

TEST(Exception, OnlyOrdinaryFailuresReachAHandlerForException) {
    EXPECT_FALSE(catches<Exception>(AssertException("x")));
    EXPECT_FALSE(catches<Exception>(MissingFileError(0)));
    EXPECT_TRUE(catches<ResourceException>(MissingFileError(0)));
    EXPECT_TRUE(catches<BaseException>(AssertException("x")));

    const kobr::LockedException locked("ScopedLock");
    EXPECT_FALSE(catches<Exception>(locked));
    EXPECT_FALSE(catches<std::exception>(locked));
}

TEST(ResourceException, AnswersThroughItsBaseWithItsOwnIdAndParts) {
    const MissingFileError error = MissingFileError(250) << "a.dll"
                                                         << ""
                                                         << "b";
    const ResourceException& base = error;
    EXPECT_STREQ(base.what(), "Resource exception of type 250 was thrown");
    EXPECT_EQ(base.GetResourceId(), 250u);
    EXPECT_THAT(base.GetParts(), ElementsAre("a.dll", "", "b"));
    EXPECT_EQ(base.JoinParts(", "), "a.dll, , b");
    EXPECT_STREQ(base.GetSource(), "");

    EXPECT_STREQ(ResourceException().what(), "Resource exception of type 0 was thrown");
    EXPECT_EQ(ResourceException().JoinParts(", "), "");
}

TEST(ResourceException, NamesItsSource) {
    const EventLogAccessException error("writer");
    EXPECT_STREQ(error.what(), "Resource exception of type 220 was thrown from writer");
    EXPECT_STREQ(error.GetSource(), "writer");
}

TEST(ConfigError, HasATextForEachKnownReason) {
    const char* texts[] = {"Generic Exception", "Missing config", "Missing config item",
                           "Invalid configuration item value", ""};
    for (uint32_t reason = 0; reason < std::size(texts); ++reason) {
        const ConfigError copy = ConfigError(256, reason) << "key";
        EXPECT_STREQ(copy.getErrorReason(), texts[reason]);
    }
}

}  // namespace
