#include "client/PermitRegistry.h"

#include <algorithm>
#include <tuple>

#include "SupportCore/LogItem.h"
#include "client/PermitAttributes.h"

namespace ovraUtils::PlatformUtils {
namespace {

constexpr char scope[] = "ovraUtils::PlatformUtils";

struct Registry {
    std::vector<std::unique_ptr<PermitListing>> listings;

    // An array that the host has not destroyed is still the host's, also once the library is gone.
    ~Registry() {
        for (auto& listing : listings) std::ignore = listing.release();
    }
};
constinit Registry handedOutPermitArrays;

std::vector<PermitInfoEx> getPermitInfoExVector(kobr::IQxiAccess& access) {
    std::vector<PermitInfoEx> records;
    access.GetPermitInfoExAllClasses(records);
    return records;
}

HostRecord<ovraPermitInfoArray> getPermitInfoArray(std::vector<PermitInfoEx>& records) {
    static_assert(sizeof(PermitInfoEx) == sizeof(ovraPermitInfo));
    if (records.size() > UINT8_MAX) throw Exception() << "Too many permits for one array: " << records.size();

    auto array = allocateHostRecord<ovraPermitInfoArray>(records.size() * sizeof(ovraPermitInfo*),
                                                         "ovraUtils::PlatformUtils::getPermitInfoArray");
    for (PermitInfoEx& record : records) array->permits[array->count++] = reinterpret_cast<ovraPermitInfo*>(&record);
    return array;
}

std::vector<HostRecord<ovraBinary>> getCapabilityBinaries(const std::vector<PermitInfoEx>& records) {
    std::vector<HostRecord<ovraBinary>> binaries;
    binaries.reserve(records.size());
    for (const PermitInfoEx& record : records) {
        auto& binary = binaries.emplace_back(makeBinary(static_cast<uint16_t>(record.capability().size())));
        kobr::BufferWriter(binary->data, binary->size).write(record.capability());
    }
    return binaries;
}

struct Place {
    const PermitListing* listing = nullptr;
    size_t index = 0;
};

// Goes by the library's own records, which lie back to back, and not by the array, which the host can write to.
Place findPermit(const ovraPermitInfo* permit, const char* function) {
    for (const auto& listing : handedOutPermitArrays.listings) {
        const uintptr_t offset =
            reinterpret_cast<uintptr_t>(permit) - reinterpret_cast<uintptr_t>(listing->permitRecords.data());
        const size_t index = offset / sizeof(PermitInfoEx);
        if (offset % sizeof(PermitInfoEx) == 0 && index < listing->permitRecords.size()) return {listing.get(), index};
    }
    LogItem(scope, function).error() << "ovraPermitInfoArray not found for provided ovraPermitInfo*!";
    return {};
}

}  // namespace

std::unique_ptr<PermitListing> listPermits(kobr::IQxiAccess& access) {
    auto listing = std::make_unique<PermitListing>();
    listing->permitRecords = getPermitInfoExVector(access);
    listing->array = getPermitInfoArray(listing->permitRecords);
    listing->capabilityBinaries = getCapabilityBinaries(listing->permitRecords);
    return listing;
}

ovraPermitInfoArray* registerPermitArray(std::unique_ptr<PermitListing> listing) {
    return handedOutPermitArrays.listings.emplace_back(std::move(listing))->array.get();
}

bool destroyPermitArray(const ovraPermitInfoArray* array) {
    const auto isThatArray = [=](const auto& listing) { return listing->array.get() == array; };
    return std::erase_if(handedOutPermitArrays.listings, isThatArray) != 0;
}

ovraBinary* findCapabilityDescriptor(const ovraPermitInfo* permit) {
    const auto [listing, index] = findPermit(permit, __func__);
    if (!listing) return nullptr;
    if (listing->array->count != listing->capabilityBinaries.size()) {
        LogItem(scope, __func__).error() << "The size of the ovraPermitInfoArray (" << listing->array->count
                                         << ") differs from the size of capabilities vector found ("
                                         << listing->capabilityBinaries.size() << ")";
        return nullptr;
    }
    return listing->capabilityBinaries[index].get();
}

int32_t findPermitAttribute(const ovraPermitInfo* permit, uint32_t attributeId) {
    if (!isPermitAttribute(attributeId)) {
        LogItem(scope, __func__).error() << "This attribute ID is not supported: " << attributeId;
        return OVRA_ATTRIBUTE_NOT_SUPPORTED;
    }
    const auto [listing, index] = findPermit(permit, __func__);
    if (!listing) return OVRA_ATTRIBUTE_PERMIT_NOT_FOUND;
    if (listing->array->count != listing->permitRecords.size()) {
        LogItem(scope, __func__).error() << "Size of PermitInfoEx vector differs from ovraPermitInfoArray size";
        return OVRA_ATTRIBUTE_PERMIT_NOT_FOUND;
    }
    auto value = static_cast<uint32_t>(OVRA_ATTRIBUTE_NOT_SUPPORTED);
    getAttributeFromPermit(listing->permitRecords[index].header(), attributeId, value);
    return static_cast<int32_t>(value);
}

}  // namespace ovraUtils::PlatformUtils
