#include "client/Failure.h"

using kobr::QxiException;

namespace {

ovraStatus reportConfigError(const char* function, const ConfigError& error) noexcept {
    LogItem line(function);
    line.error() << "ErrorReason=" << error.getErrorReason() << ", Missing or invalid parameter(s): ";
    try {
        line << error.JoinParts(", ");
    } catch (const std::bad_alloc&) {
        // The line goes out without the names.
    }
    return STATUS_MISSING_CONFIG;
}

}  // namespace

ovraStatus reportFailure(const char* function, const Cascade& cascade) noexcept {
    try {
        throw;
    } catch (const kobr::LockedException&) {
        if (cascade.busyStatusName) {
            LogItem(function).error() << "Another call to function has not completed yet. Status: "
                                      << cascade.busyStatusName << ".";
            return STATUS_IN_PROGRESS;
        }
    } catch (const QxiException& error) {
        if (cascade.tellsCauses) {
            reportReason(function, error.reason());
            return reportStatusOf(error.reason(), LogItem(function).error());
        }
    } catch (const ConfigError& error) {
        if (cascade.tellsCauses) return reportConfigError(function, error);
    } catch (const Exception& error) {
        return reportException(function, cascade, error);
    } catch (...) {
        // Reported below, with the kinds that this cascade does not tell apart.
    }
    if (cascade.unknown) LogItem(function).at(cascade.unknownLevel) << cascade.unknown;
    return STATUS_ERROR;
}

ovraStatus reportException(const char* function, const Cascade& cascade, const std::exception& error) noexcept {
    LogItem(function).error() << cascade.exceptionBegin << error.what() << cascade.exceptionEnd;
    return STATUS_ERROR;
}

void reportReason(const char* function, QxiException::QxiExceptionReason reason) noexcept {
    LogItem(function).error() << "QXI exception occurred with reason=" << reason << ". Status: STATUS_ERROR.";
}

ovraStatus reportStatusOf(QxiException::QxiExceptionReason reason, LogItem& line) noexcept {
    switch (reason) {
        case QxiException::DRUV_COMM_FAILED:
            line << "Status: STATUS_QXI_COMMUNICATION_ERROR";
            return STATUS_QXI_COMMUNICATION_ERROR;
        case QxiException::UNKNOWN_PLATFORM:
            line << "Status: STATUS_UNKNOWN_PLATFORM.";
            return STATUS_UNKNOWN_PLATFORM;
        default:
            line << "Status: STATUS_ERROR.";
            return STATUS_ERROR;
    }
}

ovraStatus refuseNull(const char* function, const char* argument) noexcept {
    LogItem(function).error() << argument << " is NULL. Status: STATUS_INVALID_PARAM.";
    return STATUS_INVALID_PARAM;
}
