#include "firmware/commands/Exchange.h"

namespace kobr::commands {

void failExchange(const FailureLine& failure) {
    if (failure.text) failure.origin.log().at(failure.level) << failure.text;
    throw QxiException(QxiException::DRUV_COMM_FAILED);
}

Buffer receiveReply(IDruvCaller& transport, DruvClientType client, ByteView request, const FailureLine& failure) {
    Buffer reply;
    if (!transport.MalCommand(client, request.data(), request.size(), reply)) failExchange(failure);
    return reply;
}

Buffer receiveReply(IDruvCaller& transport, const CommandBuilder& command, const FailureLine& failure) {
    return receiveReply(transport, DruvClientType::VexClient, command.bytes(), failure);
}

Buffer receiveBlock(IDruvCaller& transport, const CommandBuilder& command, size_t capacity,
                    const FailureLine& failure) {
    const ByteView request = command.bytes();
    Buffer block(capacity);
    if (!transport.MalCommand(request.data(), request.size(), block.data(), block.size())) failExchange(failure);
    return block;
}

uint32_t statusOf(ByteView reply) {
    return recordAt<uint32_t>(reply, sizeof(VEX_RSP_HEADER));
}

ByteView bodyOf(ByteView reply) {
    BufferReader reader(reply);
    reader.skip(sizeof(VexReplyHead));
    return reader.readRest();
}

void requireSuccess(const Generation& generation, uint32_t status, Origin origin, const char* lead) {
    if (status == 0) return;
    origin.log().at(generation.refusedQueryLevel) << lead << generation.statusText(status);
    throw QxiException(QxiException::CMD_FAILED);
}

}  // namespace kobr::commands
