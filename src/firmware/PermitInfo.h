// Installed permits as the firmware reports them.
#pragma once

#include <cstdint>
#include <string>

#include "SupportCore/Buffer.h"
#include "firmware/VexRecords.h"

#pragma pack(push, 1)

// The first 34 bytes of the host's ovraPermitInfo.
struct PermitInfoHeader {
    uint32_t PermitID = 0;
    uint16_t ClassID = 0;
    uint32_t PermitType = 0;
    uint32_t PsSeconds = 0;
    uint32_t PsFractionOfSeconds = 0;
    uint32_t QxSeconds = 0;
    uint32_t QxFractionOfSeconds = 0;
    uint8_t MtpExecutionTimeOption = 0;
    uint8_t ExpirationOption = 0;
    uint16_t Reserved = 0;
    uint32_t PermitAttribute = 0;
};
static_assert(sizeof(PermitInfoHeader) == 34);

// A permit with its own copy of its capability descriptor. The host sees this very object as an ovraPermitInfo, and
// that packed layout has no room for a smart pointer.
class PermitInfoEx {
public:
    PermitInfoEx(const PermitInfoHeader& header, kobr::ByteView capability);
    PermitInfoEx(const PermitInfoEx& other) : PermitInfoEx(other.header_, other.capability()) {}
    PermitInfoEx(PermitInfoEx&& other) noexcept;
    PermitInfoEx& operator=(const PermitInfoEx&) = delete;
    ~PermitInfoEx();

    const PermitInfoHeader& header() const { return header_; }
    kobr::ByteView capability() const { return {capability_, size_t{capabilitySize_}}; }

private:
    PermitInfoHeader header_;
    uint8_t* capability_;
    uint32_t capabilitySize_;
    [[maybe_unused]] uint32_t reserved_ = 0;
};
static_assert(sizeof(PermitInfoEx) == 50);

#pragma pack(pop)

// A chipset or processor permit with its capability descriptor decoded.
struct PermitInfo {
    uint32_t PermitType = 0;
    uint32_t FeatureID = 0;              // of a chipset permit
    kobr::Buffer ComplexFeatureID = {};  // of a processor permit
    kobr::VexTimeStamp PsPermitTimeStamp = {};
    kobr::VexTimeStamp QxActivationTimeStamp = {};
    uint16_t DeviceID_JQD = 0;
    uint16_t DeviceID_ZOV = 0;
    uint16_t DeviceID_NLB = 0;
    uint32_t CPUComplexID = 0;
    uint32_t NumFeatureIds = 0;
    uint8_t MtpExecutionTimeOption = 0;
    uint8_t ExpirationOption = 0;
    uint16_t ClassID = 0;
    uint32_t PermitAttribute = 0;
    bool isActive = false;
};

// The record as text for the log.
std::string PrintPermitInfo(const PermitInfo& info);
