// The one place where an exception becomes a log line and a status.
#pragma once

#include "SupportCore/LogItem.h"
#include "SupportCore/ResourceException.h"
#include "client/StatusTexts.h"
#include "ovra/ovraClient.h"
#include "transport/QxiException.h"

// Which failures a function tells apart, and the words in which it logs them. All others are STATUS_ERROR.
struct Cascade {
    // With a name here, a lock that reports a time-out is STATUS_IN_PROGRESS.
    const char* busyStatusName = nullptr;
    // Whether the firmware's reasons and a ConfigError have statuses of their own.
    bool tellsCauses = false;
    // Around the text of an Exception.
    const char* exceptionBegin = "Exception occurred: ";
    const char* exceptionEnd = ". Status: STATUS_ERROR.";
    // For anything else; null logs nothing.
    const char* unknown = "Unknown exception occurred. Status: STATUS_ERROR.";
    LogLevel unknownLevel = LogLevel::ERR;
};

inline constexpr Cascade standardCascade = {.busyStatusName = "STATUS_IN_PROGRESS", .tellsCauses = true};
inline constexpr Cascade workerCascade = {.tellsCauses = true};

// Called inside a handler: logs the exception in flight under the name of `function`, and returns its status.
ovraStatus reportFailure(const char* function, const Cascade& cascade) noexcept;

// The rows of that cascade, for the functions that have further handlers of their own.
ovraStatus reportException(const char* function, const Cascade& cascade, const std::exception& error) noexcept;
void reportReason(const char* function, kobr::QxiException::QxiExceptionReason reason) noexcept;
// Ends `line` with the status that the reason stands for.
ovraStatus reportStatusOf(kobr::QxiException::QxiExceptionReason reason, LogItem& line) noexcept;

// Logs a missing argument, and returns STATUS_INVALID_PARAM.
ovraStatus refuseNull(const char* function, const char* argument) noexcept;
