#include "firmware/dumps/DumpFamily.h"

#include "SupportCore/BufferReader.h"
#include "firmware/dumps/VlrReader.h"

namespace kobr {
namespace {

// When the record is missing, the result stands where the search ended. What lies there is then either too short, which
// throws, or is shown in the record's place.
BufferReader find(BufferReader message, VlrId id) {
    VlrReader::skipToVlr(message, id);
    return message;
}

// In both of these a Length below that of the record's own head wraps around, and the reader refuses it.
void containerAt(Dump& dump, const BufferReader& record) {
    const auto header = record.peekCast<VEX_VLR_HEADER_T>();
    blocks::container(dump, header, record.peek(header.Length - sizeof header, sizeof header));
}

void encryptedDataAt(Dump& dump, BufferReader record) {
    const auto header = record.cast<VEX_VLR_HEADER_T>();
    const auto algorithm = record.cast<uint8_t>();
    record.skip(sizeof AlgorithmVlrHead::Reserved);
    blocks::encryptedData(dump, header, algorithm, record.read(header.Length - sizeof(AlgorithmVlrHead)));
}

}  // namespace

std::string DumpFamily::permitRequest(std::string_view title, ByteView reply, VlrId payload) const {
    BufferReader reader(reply);
    const auto start = reader.cast<SEND_VEX_MESSAGE_RSP>();
    Dump dump = begin(title);
    dump.add(blocks::replyStart, headers, start.Head, start.MessageHeader);
    if (isRefusal(start.Head.byStatus)) return dump.finish();

    const BufferReader record = find(reader, payload);
    if (payload == VlrId::PermitContainer) return dump.add(containerAt, record).finish();
    return dump.add(encryptedDataAt, record).finish();
}

std::string DumpFamily::permitResponse(std::string_view createTitle, std::string_view exchangeTitle,
                                       const VEX_SEND_PS_PERMIT_RESPONSE& message) const {
    BufferReader reader(message.request);
    Dump dump = begin(message.created ? createTitle : exchangeTitle);
    dump.add(blocks::commandHeader, headers, reader.cast<VEX_CMD_HEADER>());
    dump.add(blocks::messageHeader, find(reader, VlrId::MessageHeader).peekCast<VEX_MESSAGE_HEADER>());
    if (!message.created) {
        const auto authId = find(reader, VlrId::PermitAuthId).peekCast<VEX_PERMIT_AUTH_ID_VLR>();
        dump.add(blocks::authId, authId, blocks::plainAuthIdLabel);
    }
    dump.add(containerAt, find(reader, VlrId::PermitContainer));
    dump.add(blocks::signature, find(reader, VlrId::Signature).peekCast<VEX_SIGNATURE_VLR>());
    return dump.finish();
}

std::string DumpFamily::installedNotice(const RECEIVE_VEX_PS_PERMIT_INSTALLED& message) const {
    BufferReader reader(message.reply);
    const auto start = reader.cast<SEND_VEX_MESSAGE_RSP>();
    Dump dump = begin("RECEIVE_VEX_PS_PERMIT_INSTALLED");
    dump.add(blocks::replyStart, headers, start.Head, start.MessageHeader);

    const bool nothingPending = message.recovery && start.MessageHeader.Status != 0;
    if (isRefusal(start.Head.byStatus) || message.shortTransaction || nothingPending) return dump.finish();
    return dump.add(encryptedDataAt, reader).finish();
}

std::string DumpFamily::confirmation(std::string_view title, ByteView request) const {
    BufferReader reader(request);
    const auto header = reader.cast<VEX_CMD_HEADER>();
    const auto message = reader.cast<SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE>();
    return begin(title)
        .add(blocks::commandHeader, headers, header)
        .add(blocks::messageHeader, message.MessageHeader)
        .add(blocks::signature, message.Signature)
        .finish();
}

std::string DumpFamily::confirmationReply(std::string_view title, const SEND_VEX_MESSAGE_RSP& reply) const {
    return begin(title).add(blocks::replyStart, headers, reply.Head, reply.MessageHeader).finish();
}

Dump DumpFamily::begin(std::string_view title) const {
    Dump dump;
    dump.line(lead, title);
    return dump;
}

}  // namespace kobr
