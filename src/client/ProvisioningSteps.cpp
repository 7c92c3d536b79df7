#include "client/ProvisioningSteps.h"

#include <algorithm>

#include "SupportCore/LogItem.h"
#include "client/HostRecords.h"
#include "client/PlatformQueries.h"
#include "client/StatusTexts.h"

namespace {

constexpr char step[] = "ovraInitIndirectInternal";

bool isProvisioningSupported(kobr::IQxiAccess& access) {
    using enum PlatformType;
    const PlatformType type = readPlatformInfo(access).Type;
    return (type >= FAM && type <= MUZ) || (type >= GOJ && type <= RV7 && type != PEV);
}

ovraStatus ovraProvision(kobr::IQxiAccess& access) {
    constexpr char origin[] = "`anonymous-namespace'::ovraProvision";
    const PlatformType type = readPlatformInfo(access).Type;
    if (type == PlatformType::FAM || type == PlatformType::DOV || type == PlatformType::WUL) {
        LogItem(origin).info() << "Platform does not require further processing. Type=" << static_cast<int32_t>(type);
        return STATUS_OK;
    }

    switch (const QXI_STATUS state = access.GetOvraProvisioningState()) {
        case QXI_STATUS_OVRA_PROVISIONED:
            return STATUS_OK;
        case QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PUBLIC_KEY:
            LogItem(origin).error() << "oVRA not provisioned, platform requires public key";
            return STATUS_ERROR;
        case QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PRIVATE_KEY:
            LogItem(origin) << "oVRA not provisioned, platform requires private key";
            return STATUS_NEED_GRUM_REKEY;
        case QXI_STATUS_OVRA_INIT_IN_PROGRESS:
            return STATUS_IN_PROGRESS;
        case QXI_STATUS_OVRA_PROVISIONING_IN_PROGRESS:
            LogItem(origin) << "oVRA provisioning in progress";
            return STATUS_PROVISIONING_IN_PROGRESS;
        default:
            LogItem(origin).error() << "retrieving provisioning state returned unexpected status: " << state;
            return STATUS_ERROR;
    }
}

HostRecord<ovraBinary> makeRekeyCapability(uint16_t descriptorSize) {
    constexpr uint16_t headerFieldsSize = 36;
    if (descriptorSize < headerFieldsSize) {
        throw AssertException("permitCapabilityDescSize is smaller than its header fields size");
    }
    // The firmware's size of the descriptor does not count the record header in front of it.
    auto capability = makeBinary(static_cast<uint16_t>(descriptorSize + sizeof(kobr::VEX_VLR_HEADER_T)));
    kobr::BufferWriter(capability->data, capability->size)
        .write(kobr::VEX_VLR_HEADER_T{kobr::VlrId::Capability, 0, capability->size})
        .write(static_cast<uint16_t>(descriptorSize - headerFieldsSize));
    return capability;
}

// A re-key is the installation of a permit of its own class. The export takes apiMutex again, which this thread holds.
ovraStatus ovraGrumRekeyInternal(ovraMessageBuffer& message, ovraUtils::Config* config, kobr::IQxiAccess& access) {
    ovraPermitInfoDescriptor descriptor = {};
    descriptor.permitClassInfo.classId = access.GetGrumClassId();
    descriptor.permitId = OVRA_NO_PERMIT;
    const auto capability = makeRekeyCapability(static_cast<uint16_t>(access.GetPermitCapabilityDescSize()));
    return ovraPermitInstallIndirect(&message, &descriptor, capability.get(), nullptr, nullptr, config, 0);
}

ovraStatus begin(ovraMessageBuffer& message, ovraUtils::Config* config, kobr::IQxiAccess& access) {
    const kobr::ByteView data(message.data, message.capacity);
    if (const auto used = std::ranges::find_if(data, [](uint8_t byte) { return byte != 0; }); used != data.end()) {
        LogItem(step).error() << "message is supposed to be empty (offset is == 0), but it's data payload contains "
                                 "non-zero byte at position "
                              << used - data.begin();
        return STATUS_INVALID_PARAM;
    }
    LogItem(step).info() << "Message offset is 0, beginning GRUM provisioning";
    if (const ovraStatus status = ovraProvision(access); status != STATUS_NEED_GRUM_REKEY) return status;

    LogItem(step).info() << "Beginning GRUM Rekey transaction";
    return ovraGrumRekeyInternal(message, config, access);
}

ovraStatus resume(ovraMessageBuffer& message, ovraUtils::Config* config, kobr::IQxiAccess& access, ISleep& sleeper) {
    LogItem(step).info() << "Message offset > 0, continuing GRUM Rekey transaction";
    const ovraStatus rekey = ovraGrumRekeyInternal(message, config, access);
    if (rekey == STATUS_NEED_SUBSEQUENT_CALL) return rekey;
    if (rekey >= STATUS_MISSING_QXI && rekey <= STATUS_CONNECTION_ERROR) {
        LogItem("ovraInit").error() << "ovraGrumRekeyInternal returned error. Status: " << rekey << ".";
        return rekey;
    }
    if (rekey != STATUS_OK) {
        LogItem("ovraInit").fatal() << "ovraGrumRekeyInternal returned unexpected error, grumRekeyStatus=" << rekey
                                    << ". Status: STATUS_ERROR.";
        return STATUS_ERROR;
    }

    LogItem(step) << "Sleeping for 5 seconds, reason: waiting for pre-signatures being generated in FW";
    sleeper.Sleep(5000);
    LogItem(step) << "Checking provisioning state...";
    const ovraStatus status = ovraProvision(access);
    LogItem(step) << "Provisioning state: " << status;
    return status;
}

}  // namespace

ovraStatus ovraInitIndirectInternal(ovraMessageBuffer* message, ovraUtils::Config* config, kobr::IQxiAccess& access,
                                    ISleep& sleeper) {
    if (!isProvisioningSupported(access)) {
        LogItem(step).error()
            << "provisioning this platform is not supported by ovraClient, Status: STATUS_NOT_SUPPORTED_PLATFORM";
        return STATUS_NOT_SUPPORTED_PLATFORM;
    }
    if (!message) {
        LogItem(step).error() << "Null message param";
        return STATUS_INVALID_PARAM;
    }
    if (message->capacity < OVRA_MESSAGE_CAPACITY) {
        LogItem(step).error() << "message buffer size is to small. Valid values: [" << OVRA_MESSAGE_CAPACITY << "-"
                              << UINT16_MAX << "]b";
        return STATUS_INVALID_BUFFER_SIZE;
    }
    return message->length == 0 ? begin(*message, config, access) : resume(*message, config, access, sleeper);
}
