#include "client/PlatformQueries.h"

#include <algorithm>

#include "SupportCore/LogItem.h"
#include "client/HostRecords.h"
#include "transport/QxiException.h"

using kobr::QxiException;

namespace {

// Logs the exception in flight, and returns its reason if it is the firmware's.
QxiException::QxiExceptionReason reportQueryFailure(const char* function, const char* activity,
                                                    const char* separator) noexcept {
    LogItem line(function);
    try {
        throw;
    } catch (const QxiException& error) {
        line.error() << "QxiException occurred when " << activity << separator << error.reason() << " ("
                     << error.getErrorReason() << ")";
        return error.reason();
    } catch (const Exception& error) {
        line.error() << "Exception occurred when " << activity << separator << error.what();
    } catch (...) {
        line.error() << "Unknown exception occurred when " << activity << ".";
    }
    return QxiException::GENERIC;
}

}  // namespace

PlatformInfo readPlatformInfo(kobr::IQxiAccess& access) {
    PlatformInfo info;
    access.GetPlatformInfo(info);
    return info;
}

int32_t getOvraPlatformTypeInternal(kobr::IQxiAccess& access) noexcept {
    try {
        return ovraUtils::PlatformUtils::toPublicPlatformType(readPlatformInfo(access).Type);
    } catch (...) {
        const bool unknown =
            reportQueryFailure(__func__, "getting Platform Type", "=") == QxiException::UNKNOWN_PLATFORM;
        return unknown ? OVRA_ATTRIBUTE_UNKNOWN_PLATFORM : OVRA_ATTRIBUTE_GENERIC_ERROR;
    }
}

int32_t getIsPendingMessageInternal(kobr::IQxiAccess& access) noexcept {
    try {
        return readPlatformInfo(access).PendingMessage ? 1 : 0;
    } catch (...) {
        reportQueryFailure(__func__, "checking Pending Message presence", " =");
        return OVRA_ATTRIBUTE_GENERIC_ERROR;
    }
}

namespace ovraUtils::PlatformUtils {

ovraStatus getPlatformInfoInternal(kobr::IQxiAccess& access, ovraPlatformInfo** platformInfo) {
    constexpr char origin[] = "ovraUtils::PlatformUtils::getPlatformInfoInternal";
    if (!platformInfo) {
        LogItem(origin).error() << "platformInfo is NULL, Status: STATUS_INVALID_PARAM";
        return STATUS_INVALID_PARAM;
    }
    const PlatformInfo info = readPlatformInfo(access);

    auto record = allocateHostRecord<ovraPlatformInfo>(info.Plugins.size() * sizeof(ovraPermitClassInfo), origin);
    record->deviceIdNlb = info.DeviceID_NLB;
    record->cpuComplexId = info.CPUComplexID;
    record->classCount = static_cast<uint8_t>(info.Plugins.size());  // no firmware has room for more than ten
    std::copy_n(info.Plugins.begin(), record->classCount, record->classes);
    *platformInfo = record.release();
    return STATUS_OK;
}

ovraPlatformType toPublicPlatformType(PlatformType type) {
    using enum PlatformType;
    // In the order of ovraPlatformType.
    static constexpr PlatformType numbered[] = {FAM, DOV, WUL, KIV, WUL_QX8, ZEF, MOQ, RUP, JOM, VUN,  NEH, FEQ, WIZ,
                                                YOF, RAV, KUF, FAZ, BOM,     MUZ, GOJ, HAJ, PEV, ROSU, TOB, RV7};
    static_assert(std::size(numbered) == OVRA_PLATFORM_RV7 + 1);

    const auto* found = std::ranges::find(numbered, type);
    if (found == std::end(numbered)) throw Exception() << "Unknown platform type: " << static_cast<int32_t>(type);
    return static_cast<ovraPlatformType>(found - numbered);
}

}  // namespace ovraUtils::PlatformUtils
