// The exports that tell the host about the library and the platform.
#include "client/CallFrame.h"
#include "client/FirmwareScope.h"
#include "client/HostRecords.h"
#include "client/PlatformQueries.h"
#include "detection/PCIUtils.h"
#include "detection/PlatformDetection.h"
#include "ovra/ovraClient.h"

ovraClientVersion ovraGetClientVersion() {
    static constexpr Frame frame = {
        .name = "ovraGetClientVersion",
        .reach = Reach::Log,
        .noModuleEnd = "",
        .cascade = {.exceptionEnd = "", .unknown = "Unexpected exception", .unknownLevel = LogLevel::FTL},
    };
    ovraClientVersion version = {};
    runExport(frame, nullptr, [&] {
        LogItem(frame.name).info() << "Starting";
        version = {1, OVRA_VERSION};  // a text that is too long does not compile
        return STATUS_OK;
    });
    return version;
}

uint32_t ovraGetPlatformType() {
    static constexpr Frame frame = {
        .name = "ovraGetPlatformType",
        .reach = Reach::Nothing,
        .cascade = {.exceptionBegin = "Getting platform type failed with error:", .exceptionEnd = "", .unknown = {}},
    };
    uint32_t type = 0;
    runExport(frame, nullptr, [&] {
        LogItem(frame.name) << "Trying to get platform type via PCI";
        kobr::PCIUtilsImpl pci;
        const kobr::string_t nlb = pci.GetNLB();
        const kobr::string_t zov = pci.GetZOV();
        const kobr::string_t jqd = pci.GetJQD();
        type = static_cast<uint32_t>(kobr::detectByDeviceId(jqd, zov, nlb));
        LogItem(frame.name) << "Determined platform type=0x" << toHex(type, 2);
        return STATUS_OK;
    });
    return type;
}

int32_t ovraGetGlobalAttribute(uint32_t attributeId) {
    static constexpr Frame frame = {
        .name = "ovraGetGlobalAttribute",
        .reach = Reach::Firmware,
        .noModuleEnd = "",
        .cascade = {.busyStatusName = "ANOTHER_CALL_IN_PROGRESS",
                    .exceptionBegin = "An exception occurred while getting permit attribute: ",
                    .exceptionEnd = "",
                    .unknown = "An unknown exception occurred while getting permit attribute."},
    };
    int32_t value = OVRA_ATTRIBUTE_GENERIC_ERROR;
    const ovraStatus status = runExport(frame, nullptr, [&] {
        const OwnFirmwareScope firmware;
        if (!firmware) {
            LogItem(frame.name).error() << "Exception occurred when initializeQxiAccessSingletoan.";
            return STATUS_ERROR;
        }
        if (attributeId == OVRA_GLOBAL_PLATFORM_TYPE) {
            value = getOvraPlatformTypeInternal(firmware.access());
        } else if (attributeId == OVRA_GLOBAL_PENDING_MESSAGE) {
            value = getIsPendingMessageInternal(firmware.access());
        } else {
            throw Exception() << "Unknown attribute=" << static_cast<int32_t>(attributeId);
        }
        return STATUS_OK;
    });
    return status == STATUS_IN_PROGRESS ? OVRA_ATTRIBUTE_ANOTHER_CALL_IN_PROGRESS : value;
}

ovraStatus ovraGetPlatformInfo(ovraPlatformInfo** platformInfo) {
    static constexpr Frame frame = {
        .name = "ovraGetPlatformInfo",
        .reach = Reach::Firmware,
        .cascade = {.busyStatusName = "STATUS_IN_PROGRESS",
                    .exceptionBegin = "An unknown exception occurred while getting platformInfo: ",
                    .exceptionEnd = "",
                    .unknown = "An unknown exception occurred while getting platformInfo"},
    };
    return runExport(frame, nullptr, [&] {
        const OwnFirmwareScope firmware;
        if (!firmware) return reportNoAccess(frame.name);
        return ovraUtils::PlatformUtils::getPlatformInfoInternal(firmware.access(), platformInfo);
    });
}

ovraStatus ovraDestroyPlatformInfo(ovraPlatformInfo* platformInfo) {
    static constexpr Frame frame = {
        .name = "ovraDestroyPlatformInfo",
        .reach = Reach::Records,
        .cascade = {.exceptionBegin = "Error occured in ovraDestroyPlatformInfo. Status: STATUS_ERROR. Exception: ",
                    .exceptionEnd = "",
                    .unknown = "An unknown exception occurred while releasing platformInfo"},
    };
    if (!platformInfo) return refuseNull(frame.name, "platformInfo");
    return runExport(frame, nullptr, [&] {
        LogItem(frame.name).info() << "Deleting platform info.";
        HostRecordDeleter()(platformInfo);
        LogItem(frame.name).info() << "Platfrom info deleted.";
        return STATUS_OK;
    });
}
