#include "firmware/commands/QX9Replies.h"

#include "firmware/commands/PermitMessages.h"
#include "firmware/dumps/Qx9Dumps.h"

namespace kobr::commands {
namespace {

constexpr auto sessionStatusText = statusTextIn<qxi::_VEX_SIGMA_SESSION_STATUS, qxi::MessageSet::qx9>;

ResponseVerdict examine(Origin origin, ByteView reply, size_t minimum) {
    const bool longEnough = isValidResponseSize(reply, minimum);
    if (!longEnough) origin.log().error() << "Invalid reponse size. Checking rest of data recieved from FW.";

    const uint32_t status = statusOf(reply);
    origin.log().info() << "Current status: " << qx9Family.statusText(status);
    if (status != 0) origin.log().error() << "Invalid status. Expected: VEX_STATUS_SUCCESS (0x0)";

    BufferReader message(bodyOf(reply));
    const auto header = message.peekCast<VEX_MESSAGE_HEADER>();
    if (isSigmaSessionError(status)) {
        origin.log().info() << "Sigma session error status: " << sessionStatusText(header.Status);
    } else {
        origin.log().info() << "VEX status: " << qx9Family.statusText(header.Status);
    }
    origin.log().info() << qx9::toString(header);

    const bool valid = longEnough && status == 0;
    message.skip(sizeof header);
    if (!valid && message.remaining() != 0) {
        origin.log().info() << "Remaining data: " << BytesToHexString(message.readRest());
    }
    return {valid, status, header.Status};
}

}  // namespace

FailureLine qx9Failure(const char* function, const char* text) {
    return {text, qx9Family.origin(function), LogLevel::ERR};
}

bool isValidResponseSize(ByteView reply, size_t minimum) {
    if (reply.size() >= minimum) return true;

    const Origin origin = qx9Family.origin(__func__);
    origin.log().error() << "Invalid response size: " << reply.size() << ". Expected at least: " << minimum;
    const auto header = BufferReader(reply).peekCast<VEX_RSP_HEADER>();
    origin.log().info() << qx9::toString(header);
    const uint32_t status = statusOf(reply);
    origin.log().info() << "byStatus: 0x" << toHex(status);
    return false;
}

ResponseVerdict isValidResponse(ByteView reply, size_t minimum) {
    const Origin origin = qx9Family.origin(__func__);
    try {
        return examine(origin, reply, minimum);
    } catch (const BufferReaderException& error) {
        origin.log().error() << "Error while reading header and status." << error.what();
        throw QxiException(QxiException::GENERIC);
    }
}

}  // namespace kobr::commands
