#include "tests/fuzz/Operations.h"

#include "QxiAccess/DovQxiAccessImpl.h"
#include "client/ConfigProvider.h"
#include "client/PassThrough.h"
#include "client/PermitRegistry.h"
#include "client/PlatformQueries.h"
#include "tests/fuzz/Installations.h"

namespace fuzz {
namespace {

using enum sim::Generation;

bool describePlatform(Conversation& talk) {
    ovraPlatformInfo* info = nullptr;
    const ovraStatus status = ovraUtils::PlatformUtils::getPlatformInfoInternal(talk.access(), &info);
    const HostRecord<ovraPlatformInfo> owner(info);
    return status == STATUS_OK;
}

bool askVersion(Conversation& talk) {
    auto* access = dynamic_cast<kobr::DovQxiAccessImpl*>(&talk.access());
    uint8_t major = 0;
    return access && access->GetPlatformVersion(major) == QXI_STATUS_SUCCESS;
}

bool decodePermits(Conversation& talk) {
    std::vector<PermitInfo> permits;
    talk.access().GetPermitInfo(permits);
    require(!permits.empty(), "the decoded list has at least one record");
    return !talk.access().IsPermitDisabled(permits);
}

bool listPermits(Conversation& talk) {
    const auto listing = ovraUtils::PlatformUtils::listPermits(talk.access());
    require(listing->array->count == listing->permitRecords.size(), "the host's array counts every permit");
    return listing->array->count > 0;
}

bool writeSystemIntegrator(Conversation& talk) {
    uint16_t slot = 2, id = 0;
    const bool wasTaken = talk.access().GetSystemIntegratorID(slot, id);
    talk.access().SetSystemIntegratorID(0x1234, slot);
    return !wasTaken && talk.access().GetSystemIntegratorID(1, id);
}

bool approvePermit(Conversation& talk) {
    const PlatformInfo platform = readPlatformInfo(talk.access());
    talk.access().IsPermitPendingApproval(platform);
    return talk.access().ApproveActivePermit(platform) == QXI_STATUS_PERMIT_APPROVAL_SUCCESS;
}

bool askManagement(Conversation& talk) {
    return talk.access().GetProvisioningState() == QXI_STATUS_PLATFORM_NOT_PROVISIONED;
}

bool provision(Conversation& talk) {
    ovraUtils::Config* config = &Conversation::config();
    ConfigProvider provider(&config);
    provider.publish();
    const QXI_STATUS state = talk.access().GetOvraProvisioningState();
    uint32_t groupId = 0;
    talk.access().GetGrumGroupID(groupId);
    return state == QXI_STATUS_OVRA_PROVISIONED;
}

bool passThrough(Conversation& talk) {
    constexpr uint16_t capacity = 64;
    const auto request = makeBinary(8), response = makeBinary(capacity);
    const ovraPermitClassInfo plugin = {talk.classId, 0};
    const ovraStatus status = ovraPassThroughInternal(talk.access(), request.get(), &plugin, response.get());
    require(response->size <= capacity, "a response fits the host's block");
    return status == STATUS_OK;
}

void withPlainDetails(Conversation& talk) {
    talk.firmware.knowsExtendedDetails = false;
}

void withIntegrator(Conversation& talk) {
    talk.firmware.systemIntegrators[0] = 11;
}

void withPermit(Conversation& talk) {
    talk.firmware.nextPermitId = exchangedPermitId;
    talk.firmware.addPermit(talk.classId);
}

void withPermits(Conversation& talk) {
    withPlainDetails(talk);
    talk.firmware.classes = {{0}, {2}};
    talk.firmware.addPermit();
    talk.firmware.addPermit(talk.classId);
}

void withUnapprovedPermit(Conversation& talk) {
    talk.firmware.addPermit(2);
    talk.firmware.awaitsApproval = true;
}

void withPendingPermit(Conversation& talk) {
    talk.firmware.addPendingPermit(talk.classId);
}

void withShortTransactions(Conversation& talk) {
    talk.firmware.shortTransactions = true;
}

void withoutPublicKeys(Conversation& talk) {
    for (sim::Identity* identity : {&talk.firmware.grum1, &talk.firmware.grum2}) {
        identity->needsPublicKey = true;
        identity->busyQueries = identity->busyQueriesAfterCertificates = 1;
    }
}

constexpr Operation table[] = {
    {"platform", describePlatform},
    {"plain-platform", describePlatform, withPlainDetails, Dov, Wul},
    {"version", askVersion, nullptr, Dov, Qx8},
    {"decode", decodePermits, withPermit, Fam, Qx8},
    {"list", listPermits, withPermits, Dov},
    {"integrator", writeSystemIntegrator, withIntegrator, Fam, Qx8},
    {"approve", approvePermit, withUnapprovedPermit, Dov, Qx8},
    {"management", askManagement, nullptr, Fam, Qx8},
    {"provisioned", provision, nullptr, Qx8},
    {"provision", provision, withoutPublicKeys, Qx8},
    {"pass-through", passThrough, nullptr, Dov},
    {"direct-create", installDirectly, nullptr, Dov, Qx12, true},
    {"direct-exchange", installDirectly, withPermit, Dov, Qx12, true},
    {"direct-recover", installDirectly, withPendingPermit, Dov, Qx12, true},
    {"direct-short", installDirectly, withShortTransactions, Qx8, Qx12, true},
    {"indirect-create", installIndirectly, nullptr, Dov, Qx12, true},
    {"indirect-exchange", installIndirectly, withPermit, Dov, Qx12, true},
    {"indirect-recover", installIndirectly, withPendingPermit, Dov, Qx12, true},
    {"indirect-short", installIndirectly, withShortTransactions, Qx8, Qx12, true},
    {"descriptor-create", installByDescriptor, nullptr, Fam, Qx8, true},
    {"descriptor-exchange", installByDescriptor, withPermit, Fam, Qx8, true},
    {"descriptor-recover", installByDescriptor, withPendingPermit, Fam, Qx8, true},
    {"decode-none", decodePermits, nullptr, Fam, Qx8},
};

}  // namespace

std::span<const Operation> operations() {
    return table;
}

}  // namespace fuzz
