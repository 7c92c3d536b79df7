#include "transport/RelayMessage.h"

#include "SupportCore/BufferWriter.h"
#include "SupportCore/LogItem.h"
#include "transport/QxiException.h"

namespace kobr {
namespace {

constexpr uint32_t protocolVersion = 1;
constexpr int32_t headerSize = sizeof(SocketServerMessageHeader);

[[noreturn]] void refuse(const auto&... explanation) {
    (LogItem("kobr::MalCommandSocket::Validate").error() << ... << explanation);
    throw QxiException(QxiException::GENERIC);
}

}  // namespace

std::string toText(MessageStatus status) {
    using enum MessageStatus;
    static constexpr EnumName names[] = {
        KOBR_ENUM_NAME(STATUS_OK),
        KOBR_ENUM_NAME(INVALID_MESSAGE),
        KOBR_ENUM_NAME(EXECUTING_COMMAND_FAILURE),
    };
    return enumText(static_cast<int32_t>(status), names, "kobr::MessageStatus");
}

std::string dumpSocketServerMessageHeader(const SocketServerMessageHeader& header) {
    std::string text = "[SocketServerMessageHeader]";
    const auto addLine = [&](const char* label, const std::string& value) {
        text.append("\n\t").append(label) += value;
    };
    addLine("Version: ", std::to_string(header.Version));
    addLine("Status: ", toText(header.Status));
    addLine("ClientType: ", toText(header.ClientType));
    addLine("Length: ", std::to_string(header.Length));
    addLine("PlatformType: ", toText(header.PlatformType));
    return text;
}

Buffer relay::BuildRequest(const void* caller, DruvClientType client, PlatformType platform, ByteView payload) {
    const SocketServerMessageHeader header = {protocolVersion, MessageStatus::STATUS_OK, client,
                                              static_cast<uint32_t>(payload.size()), platform};
    Buffer message(sizeof header + payload.size());
    BufferWriter(message).write(header).write(payload);

    constexpr char function[] = "kobr::MalCommandSocket::MalCommand";
    LogItem(caller, function) << "Sending data - Header: " << dumpSocketServerMessageHeader(header);
    LogItem(caller, function).verbose() << "Request data: " << BytesToHexString(payload);
    return message;
}

bool relay::Check(const void* caller, ByteView message) {
    constexpr char function[] = "kobr::MalCommandSocket::Check";
    const auto header = BufferReader(message).cast<SocketServerMessageHeader>();
    LogItem(caller, function) << "Received response - Header: " << dumpSocketServerMessageHeader(header);
    try {
        Validate(header, static_cast<int32_t>(message.size()));
        return true;
    } catch (const QxiException&) {
        LogItem(caller, function).error() << "Validation of the message failed";
        return false;
    }
}

void relay::Validate(const SocketServerMessageHeader& header, int32_t size) {
    if (size < headerSize) refuse("Received message is shorter than protocol header size. Size is: ", size);
    if (header.Length != static_cast<uint32_t>(size - headerSize)) {
        refuse("Invalid message length. In header is: ", header.Length, ". But received: ", size);
    }
    if (header.Status != MessageStatus::STATUS_OK) {
        const bool rejected = header.Status == MessageStatus::INVALID_MESSAGE;
        refuse("Invalid message status: ", static_cast<uint32_t>(header.Status), " (",
               rejected ? "INVALID_MESSAGE" : "EXECUTING_COMMAND_FAILURE", ").");
    }
    // The relay does not echo the client of the request.
    if (header.ClientType != DruvClientType::VexClient) {
        refuse("Invalid ClientType returned in response header: ", header.ClientType);
    }
    if (header.Version != protocolVersion) refuse("Invalid protocol version taht is: ", header.Version);
}

void relay::GetResponseBody(const void* caller, ByteView message, Buffer& body) {
    BufferReader reader(message);
    reader.skip(headerSize);
    const ByteView payload = reader.readRest();
    // Nothing may throw once the body is filled, for a failed command leaves it empty.
    const std::string digits = BytesToHexString(payload);
    body.Alloc(payload.size());
    BufferWriter(body).write(payload);
    LogItem(caller, "kobr::MalCommandSocket::GetResponseBody").verbose() << "Response data: " << digits;
}

}  // namespace kobr
