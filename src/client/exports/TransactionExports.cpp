// The exports that change the firmware's state: provisioning, installation and pass-through.
#include "client/CallFrame.h"
#include "client/DirectInstallation.h"
#include "client/FirmwareScope.h"
#include "client/IndirectInstallation.h"
#include "client/PassThrough.h"
#include "client/PlatformProvisioning.h"
#include "client/ProxyCaller.h"
#include "ovra/ovraClient.h"

namespace {

constexpr Frame ovraInitRun = {
    .name = "ovraInitRun",
    .reach = Reach::Firmware,
    .opening = Opening::CalledWithConfig,
    .cascade = {.busyStatusName = "STATUS_IN_PROGRESS",
                .tellsCauses = true,
                .exceptionBegin = "ErrorReason=",
                .exceptionEnd = "",
                .unknown = "Unexpected exception",
                .unknownLevel = LogLevel::FTL},
    .report = reportProvisioningFailure,
};

}  // namespace

ovraStatus ovraInit(ovraConfig* config) {
    return runExport(ovraInitRun, config, [&] { return provisionAllInterfaces(config); });
}

ovraStatus ovraInitNLB(ovraConfig* config) {
    return runExport(ovraInitRun, config, [&] { return provisionInterface(QxiType::QXI_NLB, config); });
}

ovraStatus ovraInitRV7(ovraConfig* config) {
    return runExport(ovraInitRun, config, [&] { return provisionInterface(QxiType::QXI_RV7, config); });
}

ovraStatus ovraPermitInstall(void* caid, const ovraPermitInfoDescriptor* permitInfoDescriptor,
                             const ovraBinary* permitCapability, const ovraBinary* payload1, const ovraBinary* payload2,
                             ovraProgressCallback callbackFunction, ovraConfig* config, uint8_t /*reserved*/) {
    static constexpr Frame frame = {"ovraPermitInstall", Reach::Firmware, Opening::Called};
    return runExport(frame, config, [&] {
        return ovraPermitInstallInternal(caid, permitInfoDescriptor, permitCapability, payload1, payload2,
                                         callbackFunction, config, getProxyCaller().messageExEntry());
    });
}

ovraStatus ovraPermitInstallIndirect(ovraMessageBuffer* message, const ovraPermitInfoDescriptor* permitInfoDescriptor,
                                     const ovraBinary* permitCapability, const ovraBinary* payload,
                                     ovraProgressCallback callbackFunction, ovraConfig* config, uint8_t /*reserved*/) {
    static constexpr Frame frame = {"ovraPermitInstallIndirect", Reach::Firmware, Opening::Called};
    return runExport(frame, config, [&] {
        return ovraPermitInstallIndirectInternal(message, permitInfoDescriptor, permitCapability, payload,
                                                 callbackFunction, config);
    });
}

ovraStatus ovraPassThrough(const ovraBinary* request, const ovraPermitClassInfo* classInfo, ovraBinary* response) {
    static constexpr Frame frame = {"ovraPassThrough", Reach::Firmware};
    LogItem(frame.name).info() << "called";
    return runExport(frame, nullptr, [&] {
        const FirmwareScope firmware(nullptr);
        if (!firmware) return reportNoAccess(frame.name);
        return ovraPassThroughInternal(firmware.access(), request, classInfo, response);
    });
}
