// The queries that several generations share, and the readers of their replies. A list is appended to only when the
// reply holds every entry that it counts.
#pragma once

#include <cstdint>
#include <vector>

#include "firmware/PermitInfo.h"
#include "firmware/PlatformInfo.h"
#include "firmware/QxiStatus.h"
#include "firmware/commands/Exchange.h"

namespace kobr::commands {

struct PlatformVersionReply {
    VexReplyHead Head;
    uint8_t Minor;
    uint8_t Major;
    ByteArray<14> Reserved;
};
static_assert(sizeof(PlatformVersionReply) == 32);

// The replies to the details commands begin alike. The flags stand behind the classes up to Wul, and before them since.
struct DetailsForm {
    VexCommand command;
    size_t size;
    unsigned maxClasses;
    bool flagsFirst;
};
inline constexpr DetailsForm wynDetails = {VexCommand::PlatformDetails, 56, 2, false};
inline constexpr DetailsForm wynExtendedDetails = {VexCommand::ExtendedPlatformDetails, 60, 3, false};
inline constexpr DetailsForm vexDetails = {VexCommand::PlatformDetails, 88, 10, true};

// Throws Exception for more classes than the form has room for. Of the block `details`, the firmware wrote the first
// `received` bytes: the classes that it counts must lie within them.
void extractClasses(ByteView details, const DetailsForm& form, std::vector<PluginClass>& out,
                    size_t received = SIZE_MAX);

// Fills the record, and logs it.
void extractPlatform(const PlatformVersionReply& version, ByteView details, const DetailsForm& form, PlatformType type,
                     PlatformInfo& out, size_t received = SIZE_MAX);

inline constexpr size_t vexPermitIdsReplySize = 60;

// Throws QxiException with GENERIC when the firmware has no plug-in for the class.
void extractPermitIds(const Generation& generation, Origin origin, ByteView reply, const PluginClass& plugin,
                      std::vector<uint32_t>& permitIds);

void queryPermitInfo(const Generation& generation, IDruvCaller& transport, uint32_t permitId, uint16_t classId,
                     Buffer& payload, PermitInfoHeader& header, const FailureLine& failure = {});

QXI_STATUS passThroughToPlugin(const Generation& generation, IDruvCaller& transport, const PluginClass& plugin,
                               ByteView request, BufferWriter& response);

}  // namespace kobr::commands
