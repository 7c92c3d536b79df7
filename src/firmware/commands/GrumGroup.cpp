#include "firmware/commands/GrumGroup.h"

#include <utility>

#include "firmware/commands/Generations.h"

namespace kobr::commands {

GrumIdentity newIdentity(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType) {
    if (!certificateReader) throw AssertException("Certificate reader cannot be NULL");
    return {platformType, std::move(certificateReader)};
}

QXI_STATUS determineGroupId(FirmwareApi& commandSet, const char* className, const GrumIdentity& identity,
                            IDruvCaller& transport, uint32_t& groupId) {
    const Origin origin = {className, "getGrumGroupID"};
    QXI_STATUS result = QXI_STATUS_SUCCESS;
    if (!identity.groupIdKnown) {
        origin.log().info() << "Calling getOvraProvisioningState() to determine GRUM group ID...";
        result = commandSet.getOvraProvisioningState(transport);
    }
    groupId = identity.groupId;
    origin.log() << "Platform GRUM group ID=" << groupId;
    return result;
}

}  // namespace kobr::commands
