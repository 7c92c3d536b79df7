#include "client/Failure.h"

#include <gtest/gtest.h>

#include "tests/common/LogCapture.h"

namespace {

using kobr::QxiException;

TEST(Cascade, GivesEachKindOfFailureItsStatusAndItsLines) {
    const std::string unknown = "[ERR] f: Unknown exception occurred. Status: STATUS_ERROR.\n";
    const auto firmware = [](const char* reason, const char* status) {
        return std::string("[ERR] f: QXI exception occurred with reason=") + reason +
               ". Status: STATUS_ERROR.\n[ERR] f: Status: " + status + "\n";
    };
    const struct {
        void (*raise)();
        int status;
        std::string lines;
        bool isUnknownToAPlainCascade;
    } cases[] = {
        {[] { throw kobr::LockedException("x"); }, 15,
         "[ERR] f: Another call to function has not completed yet. Status: STATUS_IN_PROGRESS.\n", true},
        {[] { throw QxiException(QxiException::DRUV_COMM_FAILED); }, 22,
         firmware("0x06 [QxiException::DRUV_COMM_FAILED]", "STATUS_QXI_COMMUNICATION_ERROR"), true},
        {[] { throw QxiException(QxiException::UNKNOWN_PLATFORM); }, 6,
         firmware("0x08 [QxiException::UNKNOWN_PLATFORM]", "STATUS_UNKNOWN_PLATFORM."), true},
        {[] { throw QxiException(QxiException::OVRA2_NOT_SUPPORTED); }, 2,
         firmware("0x0a [QxiException::OVRA2_NOT_SUPPORTED]", "STATUS_ERROR."), true},
        {[] {
             throw ConfigError(344, 3) << "Key"
                                       << "-1";
         },
         4, "[ERR] f: ErrorReason=Invalid configuration item value, Missing or invalid parameter(s): Key, -1\n", true},
        {[] { throw InternalError("here") << "why"; }, 2,
         "[ERR] f: Exception occurred: here:why. Status: STATUS_ERROR.\n", false},
        {[] { throw AssertException("x"); }, 2, unknown, true},
        {[] { throw 1; }, 2, unknown, true},
    };
    for (const auto& c : cases) {
        try {
            c.raise();
            ADD_FAILURE();
        } catch (...) {
            test::LogCapture log;
            EXPECT_EQ(reportFailure("f", standardCascade), c.status) << c.lines;
            EXPECT_EQ(reportFailure("f", Cascade{}), 2) << c.lines;
            EXPECT_EQ(log.text(), c.lines + (c.isUnknownToAPlainCascade ? unknown : c.lines));
        }
    }
}

TEST(StatusTexts, NameWhatHasANameAndPrintTheRest) {
    test::LogCapture log;
    LogItem() << ovraStatus{18} << ovraStatus{23} << ovraError{9};
    LogItem() << ovraStatus{13} << ovraError{-1};
    EXPECT_EQ(log.text(),
              "[DBG] 0x12 [STATUS_NEED_SUBSEQUENT_CALL]0x17 [STATUS_NOT_SUPPORTED_PLATFORM]"
              "0x09 [ERROR_MAX_PENDING_TRANSACTIONS]\n"
              "[DBG] 0x0d [string representation not defined for this value of enum ovraStatus]"
              "0xffffffff [string representation not defined for this value of enum ovraError]\n");
    EXPECT_STREQ((Exception() << ovraStatus{2}).what(), "0x02 [STATUS_ERROR]");
}

}  // namespace
