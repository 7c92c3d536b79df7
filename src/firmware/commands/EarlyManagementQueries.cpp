// The two questions for the remote-management client. It blocks them, and so answers with nothing, until it is set up.
#include "firmware/commands/EarlyFirmwareApi.h"
#include "firmware/commands/Exchange.h"

namespace kobr {

using namespace commands;

namespace {

constexpr uint32_t pybStateRequest = 0x04000011;
constexpr uint32_t JOV_GET_DATA_FOR_CONNECTIVITY_SERVICE_V2_REQUEST = 0x0900000D;

constexpr uint32_t PYB_STATUS_SUCCESS = 0;
constexpr uint32_t PYB_STATUS_NOT_READY = 2;
constexpr uint32_t provisionedWithoutData = 0x10;

// A request is no more than this. In a reply a status follows.
struct ManagementHeader {
    uint8_t MajorVersion = 1;
    uint8_t MinorVersion = 1;
    uint16_t Reserved = 0;
    uint32_t Command = 0;
    uint32_t Length = 0;  // of what follows
};
static_assert(sizeof(ManagementHeader) == 12);

using ConnectivityBlock = ByteArray<16>;

Buffer askManagementClient(IDruvCaller& transport, uint32_t command) {
    return receiveReply(transport, DruvClientType::WobeClient, viewOf(ManagementHeader{.Command = command}));
}

[[noreturn]] void rejectReply(const char* reason) {
    LogItem() << reason;
    throw QxiException(QxiException::GENERIC);
}

void passText(BufferReader& reader) {
    reader.read(reader.cast<uint16_t>());
}

void passNumberAndText(BufferReader& reader) {
    reader.cast<uint32_t>();
    passText(reader);
}

ConnectivityBlock readLastBlock(BufferReader& reader) {
    reader.cast<ConnectivityBlock>();
    passText(reader);
    passNumberAndText(reader);
    for (auto entries = reader.cast<int32_t>(); entries > 0; --entries) passNumberAndText(reader);
    return reader.cast<ConnectivityBlock>();
}

}  // namespace

QXI_STATUS EarlyFirmwareApi::getPybProvisioningState(IDruvCaller& transport) {
    constexpr uint32_t lengthOfStatusAndFlag = 8;

    const Buffer reply = askManagementClient(transport, pybStateRequest);
    if (reply.size() == 0) {
        LogItem() << "Read bytes = 0. Message was blocked. PYB is not provisioned";
        return QXI_STATUS_PYB_NOT_PROVISIONED;
    }

    BufferReader reader(reply);
    const uint32_t length = reader.cast<ManagementHeader>().Length;
    if (length < sizeof(uint32_t)) rejectReply("Unexpected length of the message.");
    const auto status = reader.cast<uint32_t>();
    if (status == PYB_STATUS_NOT_READY) {
        LogItem() << "Response status: PYB_STATUS_NOT_READY";
        return QXI_STATUS_PYB_NOT_PROVISIONED;
    }
    if (status != PYB_STATUS_SUCCESS) rejectReply("Unexpected PYB status");
    if (length != lengthOfStatusAndFlag) {
        LogItem() << "Unexpected Length in header. Expected: " << lengthOfStatusAndFlag << ", Received: " << length;
        throw QxiException(QxiException::GENERIC);
    }
    LogItem() << "PYB_STATUS_SUCCESS";
    return reader.cast<uint32_t>() != 0 ? QXI_STATUS_PYB_PROVISIONED : QXI_STATUS_PYB_NOT_PROVISIONED;
}

QXI_STATUS EarlyFirmwareApi::getNefoProvisioningState(IDruvCaller& transport) {
    const Buffer reply = askManagementClient(transport, JOV_GET_DATA_FOR_CONNECTIVITY_SERVICE_V2_REQUEST);
    if (reply.size() == 0) {
        LogItem() << "JOV_GET_DATA_FOR_CONNECTIVITY_SERVICE_V2_REQUEST returned an empty DRUV response "
                     "(bytes read = 0). NEFO is not provisioned";
        return QXI_STATUS_NEFO_NOT_PROVISIONED;
    }

    BufferReader reader(reply);
    reader.cast<ManagementHeader>();
    const auto status = reader.cast<uint32_t>();
    if (status == provisionedWithoutData) return QXI_STATUS_NEFO_PROVISIONED;
    if (status != PYB_STATUS_SUCCESS) rejectReply("Unexpected response status");
    return readLastBlock(reader) == ConnectivityBlock{} ? QXI_STATUS_NEFO_NOT_PROVISIONED : QXI_STATUS_NEFO_PROVISIONED;
}

}  // namespace kobr
