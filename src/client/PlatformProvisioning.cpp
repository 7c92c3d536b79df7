#include "client/PlatformProvisioning.h"

#include <optional>

#include "client/FirmwareScope.h"
#include "client/HostRecords.h"
#include "client/Installation.h"
#include "client/ProvisioningSteps.h"
#include "client/ProxyCaller.h"
#include "transport/DeviceInterface.h"

using kobr::QxiException;

namespace {

constexpr char run[] = "ovraInitRun";
constexpr char transaction[] = "ovraTransactionInternal";
constexpr int maxServerExchanges = 1000;

// No host stands behind a re-key, so the proxy gets this object's address as the transaction's handle.
char rekeyHandle;

PlatformType platformHintOf(QxiType type) {
    return type == QxiType::QXI_RV7 ? PlatformType::RV7 : PlatformType::UNKNOWN_PLATFORM;
}

// Carries the messages of a re-key between the firmware and the server until the state machine has a result.
ovraStatus relayRekey(ovraMessageBuffer& message, const FirmwareScope& firmware, ISleep& sleeper) {
    proxyCaller::IovraProxyCaller& proxy = getProxyCaller();
    kobr::IQxiAccess& access = firmware.access();
    const ovraPlatformType platformType = installation::identifyPlatform(transaction, access).type;

    for (int pass = 0; pass < maxServerExchanges; ++pass) {
        LogItem(transaction).info() << "Calling ovraMessage with message buffer: 0x" << NumberMode::Hex
                                    << reinterpret_cast<uintptr_t>(&message);
        ovraMessageParams params = {
            .platformType = platformType, .caid = &rekeyHandle, .message = &message, .config = firmware.config()};
        access.GetGrumGroupID(params.groupId);
        params.classId = access.GetGrumClassId();

        const ovraMessageResult result = proxy.messageEx(&params);
        if (result.status != STATUS_OK) {
            LogItem(transaction).error() << "ovraMessage returned: " << result.status
                                         << ". ovraError: " << result.error;
            return statusForHost(result);
        }
        reclaimMessageBuffer(message);

        const ovraStatus status = ovraInitIndirectInternal(&message, firmware.config(), access, sleeper);
        if (status != STATUS_NEED_SUBSEQUENT_CALL) {
            LogItem(transaction).info() << "TCB recovery - Returning: " << status;
            return status;
        }
    }
    throw Exception(transaction)
        << "Max number of ovraInitIndirectInternal invocations exceeded. Status is still STATUS_NEED_SUBSEQUENT_CALL";
}

ovraStatus ovraTransactionInternal(QxiType type, ovraUtils::Config* config) {
    const FirmwareScope firmware(config, platformHintOf(type));
    if (!firmware) return reportNoAccess("ovraInit");

    const auto message = makeMessageBuffer();
    RealSleep sleeper;
    const ovraStatus status = ovraInitIndirectInternal(message.get(), firmware.config(), firmware.access(), sleeper);
    if (status == STATUS_NEED_SUBSEQUENT_CALL) return relayRekey(*message, firmware, sleeper);

    LogItem(transaction).info() << "GRUM provisioning - Returning: " << status;
    return status;
}

// Gives nothing when there is no such device, which STATUS_MISSING_QXI could not say: the proxy may answer that too.
std::optional<ovraStatus> provisionIfPresent(QxiType type, ovraUtils::Config* config) {
    LogItem(run) << "Running transaction for QxiType: " << type;
    const auto [result, characters] = kobr::queryDeviceInterfaceListSize(platformHintOf(type));
    if (result != 0) {
        LogItem(run) << "CM_Get_Device_Interface_List_Size failed with an error code: " << NumberMode::Hex << result;
        throw QxiException(QxiException::GENERIC);
    }
    LogItem(run) << "DeviceInterface List size is: " << characters;
    if (characters <= 1) {
        LogItem(run) << "No device found, return [STATUS_MISSING_QXI]";
        return std::nullopt;
    }
    return ovraTransactionInternal(type, config);
}

ovraStatus reportFirmwareFailure(const char* function, const QxiException& error) noexcept {
    switch (error.reason()) {
        case QxiException::DRUV_COMM_FAILED:
            LogItem(function).error() << "DRUV_COMM_FAILED: " << error.what();
            return STATUS_QXI_COMMUNICATION_ERROR;
        case QxiException::UNKNOWN_PLATFORM:
            LogItem(function).error() << "Unknown platform: " << error.what();
            return STATUS_UNKNOWN_PLATFORM;
        default:
            LogItem(function).fatal() << "Unexpected QXI exception " << error.reason() << ": " << error.what();
            return STATUS_ERROR;
    }
}

}  // namespace

ovraStatus provisionInterface(QxiType type, ovraUtils::Config* config) {
    return provisionIfPresent(type, config).value_or(STATUS_MISSING_QXI);
}

ovraStatus provisionAllInterfaces(ovraUtils::Config* config) {
    const ovraStatus hub = provisionInterface(QxiType::QXI_NLB, config);
    const std::optional<ovraStatus> graphics = provisionIfPresent(QxiType::QXI_RV7, config);
    LogItem(run).info() << "QXI_NLB returns status: " << hub;
    LogItem(run).info() << "QXI_RV7 returns status: " << graphics.value_or(STATUS_MISSING_QXI);
    return hub != STATUS_OK ? hub : graphics.value_or(STATUS_OK);
}

ovraStatus reportProvisioningFailure(const char* function, const Cascade& cascade) noexcept {
    try {
        throw;
    } catch (const QxiException& error) {
        return reportFirmwareFailure(function, error);
    } catch (const ConfigError&) {
        return reportFailure(function, cascade);
    } catch (const Exception& error) {
        return reportException(function, cascade, error);
    } catch (const std::exception& error) {
        LogItem(function).error() << "Exception: " << error.what();
        return STATUS_ERROR;
    } catch (...) {
        return reportFailure(function, cascade);
    }
}
