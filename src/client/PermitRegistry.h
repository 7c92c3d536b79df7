// The permit arrays that the host has been handed. A permit is known by its address alone: nothing is read through a
// pointer that the host passes. Whoever calls a function that touches the registry holds processMutex.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "QxiAccess/IQxiAccess.h"
#include "client/HostRecords.h"
#include "ovra/ovraClient.h"

namespace ovraUtils::PlatformUtils {

// One array with all that belongs to it. Pointer i of the array points to record i, whose capability is blob i.
struct PermitListing {
    std::vector<PermitInfoEx> permitRecords = {};
    HostRecord<ovraPermitInfoArray> array = {};
    std::vector<HostRecord<ovraBinary>> capabilityBinaries = {};
};

// Reads the firmware and leaves the registry alone. Throws Exception for more permits than an array can count.
std::unique_ptr<PermitListing> listPermits(kobr::IQxiAccess& access);

ovraPermitInfoArray* registerPermitArray(std::unique_ptr<PermitListing> listing);

// False for an array that is not registered.
bool destroyPermitArray(const ovraPermitInfoArray* array);

// A failure is logged, and gives null or a negative value.
ovraBinary* findCapabilityDescriptor(const ovraPermitInfo* permit);
int32_t findPermitAttribute(const ovraPermitInfo* permit, uint32_t attributeId);

}  // namespace ovraUtils::PlatformUtils
