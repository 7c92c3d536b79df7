#include "firmware/PermitInfo.h"

#include <algorithm>

#include "firmware/dumps/Dump.h"

PermitInfoEx::PermitInfoEx(const PermitInfoHeader& header, kobr::ByteView capability)
    : header_(header),
      capability_(new uint8_t[capability.size()]),
      capabilitySize_(static_cast<uint32_t>(capability.size())) {
    std::copy(capability.begin(), capability.end(), capability_);
}

// The members are not aligned, so no reference may be bound to them, as std::exchange would.
PermitInfoEx::PermitInfoEx(PermitInfoEx&& other) noexcept
    : header_(other.header_), capability_(other.capability_), capabilitySize_(other.capabilitySize_) {
    other.capability_ = nullptr;
    other.capabilitySize_ = 0;
}

PermitInfoEx::~PermitInfoEx() {
    delete[] capability_;
}

std::string PrintPermitInfo(const PermitInfo& info) {
    return kobr::Dump()
        .line("PrintPermitInfo:")
        .hex("  PermitType:       0x", info.PermitType)
        .hex("  DeviceID_JQD:     0x", info.DeviceID_JQD)
        .hex("  DeviceID_ZOV:     0x", info.DeviceID_ZOV)
        .hex("  DeviceID_NLB:     0x", info.DeviceID_NLB)
        .hex("  CPUComplexID:     0x", info.CPUComplexID)
        .hex("  ClassID:          0x", info.ClassID)
        .hex("  ExpirationOption: 0x", info.ExpirationOption)
        .hex("  NumFeatureIds:    0x", info.NumFeatureIds)
        .hex("  FeatureID:        0x", info.FeatureID)
        .bytes("  ComplexFeatureID    ", info.ComplexFeatureID)
        .hex("  PsPermitTimeStamp.Seconds:               ", info.PsPermitTimeStamp.Seconds)
        .hex("  PsPermitTimeStamp.FractionOfSeconds:     ", info.PsPermitTimeStamp.FractionOfSeconds)
        .hex("  QxActivationTimeStamp.Seconds:           ", info.QxActivationTimeStamp.Seconds)
        .hex("  QxActivationTimeStamp.FractionOfSeconds: ", info.QxActivationTimeStamp.FractionOfSeconds)
        .hex("  MtpExecutionTimeOption:                  0x", info.MtpExecutionTimeOption)
        .hex("  PermitAttribute:                         0x", info.PermitAttribute)
        .finish();
}
