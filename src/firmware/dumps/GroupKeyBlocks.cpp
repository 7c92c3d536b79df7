#include "firmware/dumps/GroupKeyBlocks.h"

#include <algorithm>

#include "SupportCore/BufferReader.h"
#include "firmware/dumps/RecordBlocks.h"

namespace kobr::blocks {
namespace {

template <WireRecord T>
bool holds(const BufferReader& reader) {
    return reader.remaining() >= sizeof(T);
}

ByteView readUpTo(BufferReader& reader, size_t count) {
    return reader.read(std::min(count, reader.remaining()));
}

// Empty unless all of the field is there.
ByteView readField(BufferReader& reader, size_t size) {
    const ByteView field = readUpTo(reader, size);
    return field.size() == size ? field : ByteView();
}

size_t lengthBehind(size_t headSize, size_t length) {
    return length > headSize ? length - headSize : 0;
}

}  // namespace

void sigmaS2(Dump& dump, const SIGMA_S2_MESSAGE& s2) {
    BufferReader reader(s2.bytes);
    dump.line("-SIGMA_S2_MESSAGE:");
    dump.tail("  SigGaGb:                ", readField(reader, 64));
    dump.tail("  S2Icv:                  ", readField(reader, 32));
    dump.tail("  Gb:                     ", readField(reader, 64));
    dump.tail("  Basename:               ", readField(reader, 32));
    BufferReader type(readField(reader, sizeof(int32_t)));
    dump.line("  OcspReq type:           ", holds<int32_t>(type) ? std::to_string(type.cast<int32_t>()) : "");
    dump.bytes("  OcspReq nonce:          ", readField(reader, 32));
    dump.tail("  Data:                   ", readUpTo(reader, lengthBehind(reader.position(), s2.length)));
}

void groupKeyRequest(Dump& dump, ByteView request) {
    BufferReader reader(request);
    if (!holds<VEX_CMD_HEADER>(reader)) return;
    commandHeader(dump, vexHeaders, reader.cast<VEX_CMD_HEADER>());
    if (!holds<VEX_MESSAGE_HEADER>(reader)) return;
    messageHeader(dump, reader.cast<VEX_MESSAGE_HEADER>());
    if (!holds<VEX_VLR_HEADER_T>(reader)) return;
    const auto header = reader.cast<VEX_VLR_HEADER_T>();
    VlrHeaderText(dump, header);
    sigmaS2(dump, {reader.readRest(), lengthBehind(sizeof header, header.Length)});
}

void groupKeyReply(Dump& dump, ByteView reply) {
    BufferReader reader(reply);
    if (!holds<SEND_VEX_MESSAGE_RSP>(reader)) return;
    const auto start = reader.cast<SEND_VEX_MESSAGE_RSP>();
    replyStart(dump, vexHeaders, start.Head, start.MessageHeader);
    if (!holds<AlgorithmVlrHead>(reader)) return;
    const auto head = reader.cast<AlgorithmVlrHead>();
    const ByteView data = readUpTo(reader, lengthBehind(sizeof head, head.VlrHeader.Length));
    encryptedData(dump, head.VlrHeader, head.Algorithm, data);
}

}  // namespace kobr::blocks
