#include "firmware/commands/Queries.h"

#include <algorithm>

namespace kobr::commands {
namespace {

struct DetailsHead {
    VexReplyHead Head;
    uint16_t VendorId;
    uint16_t DeviceIdNlb;
    uint32_t CpuComplexId;
    ByteArray<16> Reserved1;
    uint8_t ClassCount;
    ByteArray<3> Reserved2;
};
static_assert(sizeof(DetailsHead) == 44);

struct DetailsFlags {
    static constexpr uint8_t pendingMessage = 1;

    uint8_t Bits;
    ByteArray<3> Reserved;
};
static_assert(sizeof(DetailsFlags) == 4);

// The IDs follow.
struct PermitIdsHead {
    VexReplyHead Head;
    uint8_t PluginMissing;
    uint8_t Count;
    uint16_t Reserved;
};
static_assert(sizeof(PermitIdsHead) == 20);

// Two unused bytes follow it in a reply.
#pragma pack(push, 1)
struct PermitTerms {
    uint32_t PsSeconds;
    uint32_t PsFractionOfSeconds;
    uint32_t QxSeconds;
    uint32_t QxFractionOfSeconds;
    uint8_t MtpExecutionTimeOption;
    uint8_t ExpirationOption;
};
#pragma pack(pop)
static_assert(sizeof(PermitTerms) == 18);

template <WireRecord Entry>
void appendEntries(BufferReader& reader, size_t count, std::vector<Entry>& out) {
    std::vector<Entry> entries(count);
    for (Entry& entry : entries) entry = reader.cast<Entry>();
    out.insert(out.end(), entries.begin(), entries.end());
}

void readTerms(BufferReader& reader, PermitInfoHeader& header) {
    const auto terms = reader.cast<PermitTerms>();
    reader.skip(2);
    header.PsSeconds = terms.PsSeconds;
    header.PsFractionOfSeconds = terms.PsFractionOfSeconds;
    header.QxSeconds = terms.QxSeconds;
    header.QxFractionOfSeconds = terms.QxFractionOfSeconds;
    header.MtpExecutionTimeOption = terms.MtpExecutionTimeOption;
    header.ExpirationOption = terms.ExpirationOption;
}

Buffer readCapability(BufferReader& reader) {
    return Buffer(reader.read(reader.peekCast<VEX_VLR_HEADER_T>().Length));
}

void readWynPermit(BufferReader reader, Buffer& payload, PermitInfoHeader& header) {
    header.PermitType = reader.cast<uint32_t>();
    if (const auto permitInfoStatus = reader.cast<uint32_t>(); permitInfoStatus != 0) {
        LogItem() << "getPermitInfo error: permitInfoStatus=" << permitInfoStatus;
        throw QxiException(QxiException::CMD_FAILED);
    }
    payload = readCapability(reader);
    readTerms(reader, header);
    header.PermitAttribute = reader.cast<uint32_t>();
}

void readVexPermit(BufferReader reader, Buffer& payload, PermitInfoHeader& header) {
    header.PermitType = reader.cast<uint32_t>();
    header.PermitAttribute = reader.cast<uint32_t>();
    readTerms(reader, header);
    payload = readCapability(reader);
}

}  // namespace

void extractClasses(ByteView details, const DetailsForm& form, std::vector<PluginClass>& out, size_t received) {
    BufferReader reader(details);
    const unsigned count = reader.cast<DetailsHead>().ClassCount;
    if (count > form.maxClasses) {
        throw Exception("extractClasses") << "Max number of classes is: " << form.maxClasses << ". Current: " << count;
    }
    if (form.flagsFirst) reader.cast<DetailsFlags>();

    // Past the end of the reply the block holds only zeros, which are no classes.
    BufferReader classes(details.first(std::clamp(received, reader.position(), details.size())));
    classes.skip(reader.position());
    appendEntries(classes, count, out);
}

void extractPlatform(const PlatformVersionReply& version, ByteView details, const DetailsForm& form, PlatformType type,
                     PlatformInfo& out, size_t received) {
    const auto head = recordAt<DetailsHead>(details);
    out.Version = version.Major;
    out.VendorID = head.VendorId;
    out.DeviceID_JQD = 0;
    out.DeviceID_ZOV = 0;
    out.DeviceID_NLB = head.DeviceIdNlb;
    out.CPUComplexID = head.CpuComplexId;
    const size_t flagsOffset = sizeof head + (form.flagsFirst ? 0 : form.maxClasses * sizeof(PluginClass));
    out.PendingMessage = recordAt<DetailsFlags>(details, flagsOffset).Bits & DetailsFlags::pendingMessage;
    out.Type = type;
    extractClasses(details, form, out.Plugins, received);
    PrintPlatformInfo(out);
}

void extractPermitIds(const Generation& generation, Origin origin, ByteView reply, const PluginClass& plugin,
                      std::vector<uint32_t>& permitIds) {
    BufferReader reader(reply);
    const auto head = reader.cast<PermitIdsHead>();
    if (head.PluginMissing) {
        origin.log().at(generation.missingPluginLevel)
            << "This class is not supported (oVRA plugin is not installed). ClassID=" << plugin.classId
            << ", SubClassID=" << plugin.subClassId;
        throw QxiException(QxiException::GENERIC);
    }
    appendEntries(reader, head.Count, permitIds);
}

void queryPermitInfo(const Generation& generation, IDruvCaller& transport, uint32_t permitId, uint16_t classId,
                     Buffer& payload, PermitInfoHeader& header, const FailureLine& failure) {
    CommandBuilder command(generation.version, VexCommand::PermitInfo, sizeof permitId, {classId, 0});
    command.body().write(permitId);
    const Buffer reply = receiveReply(transport, command, failure);

    if (generation.isWyn()) {
        requireSuccess(generation, statusOf(reply), {}, "getPermitInfo error: ");
        readWynPermit(BufferReader(bodyOf(reply)), payload, header);
    } else {
        requireSuccess(generation, statusOf(reply), generation.origin("getPermitInfo"), "GetPermitInfo error: ");
        readVexPermit(BufferReader(bodyOf(reply)), payload, header);
    }
    header.PermitID = permitId;
    header.ClassID = classId;
}

QXI_STATUS passThroughToPlugin(const Generation& generation, IDruvCaller& transport, const PluginClass& plugin,
                               ByteView request, BufferWriter& response) {
    CommandBuilder command(generation.version, VexCommand::Plugin, request.size(), plugin);
    command.body().write(request);
    const Buffer reply = receiveReply(transport, command);
    if (reply.size() == 0) {
        LogItem().error() << "QXI returned 0 bytes";
        return QXI_STATUS_REFUSED;
    }

    const auto head = recordAt<VexReplyHead>(reply);
    LogItem().info() << "rspHeader.stHeader.byResponse:      0x" << NumberMode::Hex << head.stHeader.byResponse;
    LogItem().info() << "rspHeader.stHeader.wResponseLength: " << head.stHeader.wResponseLength;
    LogItem().info() << "rspHeader.byStatus:                 0x" << NumberMode::Hex << head.byStatus;
    if (head.byStatus != 0) return QXI_STATUS_REFUSED;

    response.write(bodyOf(reply));
    return QXI_STATUS_SUCCESS;
}

}  // namespace kobr::commands
