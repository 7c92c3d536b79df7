// The exports that list the installed permits and answer questions about them.
#include "client/CallFrame.h"
#include "client/FirmwareScope.h"
#include "client/PermitRegistry.h"
#include "client/ProcessState.h"
#include "ovra/ovraClient.h"

using namespace ovraUtils::PlatformUtils;

namespace {

ovraStatus handOutPermits(const char* name, ovraPermitInfoArray*& array) noexcept {
    static constexpr Cascade cascade = {
        .exceptionBegin = "An error occurred when processing PermitInfos: ",
        .unknown = "An error occurred when processing PermitInfos. Status: STATUS_ERROR.",
    };
    try {
        const FirmwareScope firmware(nullptr);
        if (!firmware) return reportNoAccess(name);
        auto listing = listPermits(firmware.access());

        // Taken only now, so that the exports which read records never wait for the firmware.
        const ScopedLock lock(processMutex());
        array = registerPermitArray(std::move(listing));
        return STATUS_OK;
    } catch (const kobr::QxiException& error) {
        LogItem(name).error() << "QXI exception occurred with reason=" << error.reason();
        return reportStatusOf(error.reason(), LogItem(name).error() << name << ": ");
    } catch (...) {
        return reportFailure(name, cascade);
    }
}

}  // namespace

ovraStatus ovraGetPermitInfo(ovraPermitInfoArray** permitInfoArray) {
    static constexpr Frame frame = {
        .name = "ovraGetPermitInfo",
        .reach = Reach::Firmware,
        .cascade = {.busyStatusName = "STATUS_IN_PROGRESS"},
    };
    if (!permitInfoArray) return refuseNull(frame.name, "permitInfoArray");
    return runExport(frame, nullptr, [&] { return handOutPermits(frame.name, *permitInfoArray); });
}

int32_t ovraGetPermitAttribute(const ovraPermitInfo* permit, uint32_t attributeId) {
    static constexpr Frame frame = {
        .name = "ovraGetPermitAttribute",
        .reach = Reach::Records,
        .noModuleEnd = " Status: STATUS_GENERIC_ERROR.",
        .cascade = {.exceptionBegin = "An exception occurred while getting permit attribute: ",
                    .exceptionEnd = "  Status: STATUS_GENERIC_ERROR",
                    .unknown =
                        "An unknown exception occurred while getting permit attribute. Status: STATUS_GENERIC_ERROR"},
    };
    int32_t value = OVRA_ATTRIBUTE_GENERIC_ERROR;
    runExport(frame, nullptr, [&] {
        value = findPermitAttribute(permit, attributeId);
        if (value < 0) {
            LogItem(frame.name).error() << "An error occurred while retrieving the attribute '" << attributeId
                                        << "', check the log file";
        }
        return STATUS_OK;
    });
    return value;
}

ovraBinary* ovraGetPermitInfoCapability(const ovraPermitInfo* permit) {
    static constexpr Frame frame = {
        .name = "ovraGetPermitInfoCapability",
        .reach = Reach::Records,
        .noModuleEnd = "",
        .cascade = {.exceptionBegin = "An exception occurred while getting permit info capability: ",
                    .exceptionEnd = "",
                    .unknown = "An unknown error occurred while searching for permit info descriptor."},
    };
    ovraBinary* capability = nullptr;
    runExport(frame, nullptr, [&] {
        capability = findCapabilityDescriptor(permit);
        return STATUS_OK;
    });
    return capability;
}

ovraStatus ovraDestroyPermitInfo(ovraPermitInfoArray* permitInfoArray) {
    static constexpr Frame frame = {
        .name = "ovraDestroyPermitInfo",
        .reach = Reach::Records,
        .cascade = {.exceptionBegin = "An exception occurred while releasing resources: ",
                    .exceptionEnd = "",
                    .unknown = "An unknown exception occurred while releasing resources"},
    };
    if (!permitInfoArray) return refuseNull(frame.name, "permitInfoArray");
    return runExport(frame, nullptr, [&] {
        if (destroyPermitArray(permitInfoArray)) return STATUS_OK;
        LogItem(frame.name).error() << "No ovraPermitInfoArray* found";
        return STATUS_ERROR;
    });
}
