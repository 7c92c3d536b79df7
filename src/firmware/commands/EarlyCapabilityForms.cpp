// The chipset and processor forms of the permit operations.
#include "firmware/commands/EarlyFirmwareApi.h"
#include "firmware/commands/Exchange.h"
#include "firmware/dumps/DovDumps.h"

namespace kobr {

using namespace commands;

namespace {

constexpr uint32_t chipsetCapabilitySize = sizeof(VEX_CAPABILITY_CS_FSKU_FEATURE);

uint32_t cpuCapabilitySize(const EarlyGeneration& generation) {
    return generation.hasLongCpuCapability() ? sizeof(VEX_CAPABILITY_DESC_CPU_VLR)
                                             : sizeof(CPU_VEX_CAPABILITY_CS_FSKU_FEATURE);
}

template <WireRecord Capability>
Buffer logged(const Capability& capability, Dump<Capability> dump) {
    LogItem() << dump(capability);
    return Buffer(viewOf(capability));
}

Buffer chipsetCapability(const EarlyGeneration& generation, const PermitDescriptor& descriptor) {
    VEX_CAPABILITY_CS_FSKU_FEATURE capability;
    capability.SubClass = descriptor.permitType;
    capability.FeatureID = descriptor.featureId;
    capability.VendorId = descriptor.VendorID;
    capability.DeviceIdNlb = descriptor.DeviceID_NLB;
    return logged(capability, generation.chipsetCapabilityDump);
}

// With the fields that the short and the long form share.
template <typename Capability>
Capability newCpuCapability(const PermitDescriptor& descriptor) {
    Capability capability;
    capability.SubClass = descriptor.permitType;
    BufferWriter(capability.FeatureID).write(descriptor.complexFeatureId);
    capability.VendorId = descriptor.VendorID;
    return capability;
}

Buffer cpuCapability(const EarlyGeneration& generation, const PermitDescriptor& descriptor) {
    if (!generation.hasLongCpuCapability()) {
        auto capability = newCpuCapability<CPU_VEX_CAPABILITY_CS_FSKU_FEATURE>(descriptor);
        capability.CpuComplexID = descriptor.CPUComplexID;
        return logged(capability, dov::toString);
    }
    auto capability = newCpuCapability<VEX_CAPABILITY_DESC_CPU_VLR>(descriptor);
    capability.BundleId = 1;
    capability.Pinfo.PINFO_ID = descriptor.CPUComplexID;
    capability.DeviceIdNlb = descriptor.DeviceID_NLB;
    if (descriptor.ConfirmationRequired) capability.Flags = VEX_CAPABILITY_DESC_CPU_VLR::confirmationRequiredFlag;
    return logged(capability, generation.longCpuCapabilityDump);
}

M1Request firstRequest(const PermitDescriptor& descriptor, uint32_t permitId = 0) {
    return {.seconds = descriptor.seconds,
            .microseconds = descriptor.microseconds,
            .permitId = permitId,
            .classId = descriptor.classId,
            .deletionPeriod = descriptor.deletionPeriod,
            .featureFlags = descriptor.flags};
}

QXI_STATUS beginTransaction(FirmwareApi& commandSet, decltype(&FirmwareApi::createPermit) firstStep,
                            IDruvCaller& transport, const M1Request& request, const Buffer& capability,
                            BufferWriter& out, bool& sigmaSessionRequired) {
    BufferReader reader(capability);
    return (commandSet.*firstStep)(transport, request, reader, out, sigmaSessionRequired);
}

void announce(const EarlyGeneration& generation, const char* function) {
    if (generation.announcesDescriptorForms) LogItem() << "QX8FirmwareApi::" << function << " called.";
}

// The fields that come from a capability descriptor are left 0.
void describePermit(const PermitInfoHeader& header, PermitInfo& out) {
    out = {.PermitType = header.PermitType,
           .PsPermitTimeStamp = {header.PsSeconds, header.PsFractionOfSeconds},
           .QxActivationTimeStamp = {header.QxSeconds, header.QxFractionOfSeconds},
           .NumFeatureIds = 1,
           .MtpExecutionTimeOption = header.MtpExecutionTimeOption,
           .ExpirationOption = header.ExpirationOption,
           .ClassID = header.ClassID,
           .PermitAttribute = header.PermitAttribute,
           .isActive = out.isActive};
}

// Fills in all that does not depend on the form of the descriptor, and returns the descriptor.
template <WireRecord Capability>
Capability readPermit(FirmwareApi& commandSet, IDruvCaller& transport, uint32_t permitId, uint16_t classId,
                      PermitInfo& out) {
    Buffer payload;
    PermitInfoHeader header;
    commandSet.getPermitInfo(transport, permitId, classId, payload, header);
    const auto capability = recordAt<Capability>(payload);
    describePermit(header, out);
    return capability;
}

}  // namespace

void EarlyFirmwareApi::getChipsetPermitInfo(IDruvCaller& transport, uint32_t permitId, PermitInfo& out) {
    const auto capability =
        readPermit<VEX_CAPABILITY_CS_FSKU_FEATURE>(*this, transport, permitId, chipsetPermitClass, out);
    out.FeatureID = capability.FeatureID;
    out.DeviceID_NLB = capability.DeviceIdNlb;
}

void EarlyFirmwareApi::getCpuPermitInfo(IDruvCaller& transport, uint32_t permitId, PermitInfo& out) {
    if (generation_.hasLongCpuCapability()) {
        const auto capability =
            readPermit<VEX_CAPABILITY_DESC_CPU_VLR>(*this, transport, permitId, cpuPermitClass, out);
        out.ComplexFeatureID = Buffer(capability.FeatureID);
        out.CPUComplexID = capability.Pinfo.PINFO_ID;
    } else {
        const auto capability =
            readPermit<CPU_VEX_CAPABILITY_CS_FSKU_FEATURE>(*this, transport, permitId, cpuPermitClass, out);
        out.ComplexFeatureID = Buffer(capability.FeatureID);
        out.CPUComplexID = capability.CpuComplexID;
    }
}

QXI_STATUS EarlyFirmwareApi::createChipsetPermit(IDruvCaller& transport, const PermitDescriptor& descriptor,
                                                 BufferWriter& out, bool& sigmaSessionRequired) {
    announce(generation_, __func__);
    return beginTransaction(*this, &FirmwareApi::createPermit, transport, firstRequest(descriptor),
                            chipsetCapability(generation_, descriptor), out, sigmaSessionRequired);
}

QXI_STATUS EarlyFirmwareApi::createCpuPermit(IDruvCaller& transport, const PermitDescriptor& descriptor,
                                             BufferWriter& out, bool& sigmaSessionRequired) {
    announce(generation_, __func__);
    return beginTransaction(*this, &FirmwareApi::createPermit, transport, firstRequest(descriptor),
                            cpuCapability(generation_, descriptor), out, sigmaSessionRequired);
}

// A descriptor names no permit. QX8 takes the class as the handle of a chipset permit, and 0 as that of a processor's.
QXI_STATUS EarlyFirmwareApi::exchangeChipsetPermit(IDruvCaller& transport, const PermitDescriptor& descriptor,
                                                   BufferWriter& out, bool& sigmaSessionRequired) {
    return beginTransaction(*this, &FirmwareApi::exchangePermit, transport,
                            firstRequest(descriptor, descriptor.classId), chipsetCapability(generation_, descriptor),
                            out, sigmaSessionRequired);
}

QXI_STATUS EarlyFirmwareApi::exchangeCpuPermit(IDruvCaller& transport, const PermitDescriptor& descriptor,
                                               BufferWriter& out, bool& sigmaSessionRequired) {
    announce(generation_, __func__);
    return beginTransaction(*this, &FirmwareApi::exchangePermit, transport, firstRequest(descriptor),
                            cpuCapability(generation_, descriptor), out, sigmaSessionRequired);
}

QXI_STATUS EarlyFirmwareApi::exchangeChipsetGrum(IDruvCaller& transport, const Buffer& serverMessage,
                                                 BufferWriter& out) {
    return exchangeGrum(transport, chipsetPermitClass, serverMessage, out);
}

QXI_STATUS EarlyFirmwareApi::exchangeCpuGrum(IDruvCaller& transport, const Buffer& serverMessage, BufferWriter& out) {
    return exchangeGrum(transport, cpuPermitClass, serverMessage, out);
}

QXI_STATUS EarlyFirmwareApi::installCreatedChipsetPermit(IDruvCaller& transport, const Buffer& serverMessage,
                                                         BufferWriter& out, bool& shortTransaction) {
    return installCreatedPermit(transport, chipsetPermitClass, chipsetCapabilitySize, serverMessage, out,
                                shortTransaction);
}

QXI_STATUS EarlyFirmwareApi::installCreatedCpuPermit(IDruvCaller& transport, const Buffer& serverMessage,
                                                     BufferWriter& out, bool& shortTransaction) {
    return installCreatedPermit(transport, cpuPermitClass, cpuCapabilitySize(generation_), serverMessage, out,
                                shortTransaction);
}

QXI_STATUS EarlyFirmwareApi::installExchangedChipsetPermit(IDruvCaller& transport, const Buffer& serverMessage,
                                                           BufferWriter& out, bool& shortTransaction) {
    return installExchangedPermit(transport, chipsetPermitClass, chipsetCapabilitySize, serverMessage, out,
                                  shortTransaction);
}

QXI_STATUS EarlyFirmwareApi::installExchangedCpuPermit(IDruvCaller& transport, const Buffer& serverMessage,
                                                       BufferWriter& out, bool& shortTransaction) {
    return installExchangedPermit(transport, cpuPermitClass, cpuCapabilitySize(generation_), serverMessage, out,
                                  shortTransaction);
}

QXI_STATUS EarlyFirmwareApi::recoverChipsetPermit(IDruvCaller& transport, BufferWriter& out) {
    return recoverPermit(transport, chipsetPermitClass, chipsetCapabilitySize, out);
}

QXI_STATUS EarlyFirmwareApi::recoverCpuPermit(IDruvCaller& transport, BufferWriter& out) {
    return recoverPermit(transport, cpuPermitClass, cpuCapabilitySize(generation_), out);
}

}  // namespace kobr
