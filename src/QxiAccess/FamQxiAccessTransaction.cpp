// The descriptor of a permit, and the steps of the transaction that installs one.
#include "QxiAccess/FamCommand.h"
#include "QxiAccess/FamQxiAccessImpl.h"
#include "QxiAccess/NewDescriptor.h"
#include "SupportCore/LogItem.h"
#include "detection/PlatformIdentifiers.h"
#include "firmware/StatusTexts.h"
#include "firmware/dumps/DovDumps.h"
#include "firmware/dumps/FamDumps.h"

namespace kobr {
namespace {

using namespace fam;

// Before M5, no other status of a reply is a refusal.
constexpr uint32_t statusRefused = 12;

template <typename Request>
constexpr size_t bodySize = sizeof(Request) - sizeof(fam::WYN_CMD_HEADER);

template <typename Request>
Request permitRequest(uint32_t command, const PermitDescriptor& descriptor) {
    Request request;
    request.stHeader = commandHeader(VexCommand::LicensingMessage, bodySize<Request>);
    request.MessageHeader = requestMessageHeader(FamQxiAccessImpl::messageVersion, bodySize<Request>,
                                                 {descriptor.seconds, descriptor.microseconds}, command);
    request.Capability = {.SubClass = descriptor.permitType,
                          .FeatureID = descriptor.featureId,
                          .VendorId = descriptor.VendorID,
                          .DeviceIdJqd = descriptor.DeviceID_JQD,
                          .DeviceIdZov = descriptor.DeviceID_ZOV,
                          .Expiration = descriptor.expirationOption,
                          .ExecutionTime = descriptor.executionTime,
                          .FeatureFlags = descriptor.flags};
    return request;
}

template <typename Request>
Request serverRequest(const Buffer& message) {
    if (message.size() != bodySize<Request>) throw AssertException("Wrong request size");
    ByteArray<sizeof(Request)> bytes;
    BufferWriter(bytes).write(commandHeader(VexCommand::LicensingMessage, message.size())).write(message);
    return commands::recordAt<Request>(bytes);
}

QXI_STATUS refused(const char* function, const VEX_MESSAGE_HEADER& header) {
    LogItem(FamQxiAccessImpl::scope, function) << "VEX Error: " << FamVexStatusText(header.Status);
    return QXI_STATUS_REFUSED;
}

// The message for the server is all that follows the status, with the zeros that fill a short reply.
template <typename Reply>
QXI_STATUS handOn(const Reply& reply, BufferWriter& out) {
    out.write(commands::bodyOf(commands::viewOf(reply)));
    return QXI_STATUS_SUCCESS;
}

template <typename Reply, typename Request>
QXI_STATUS runStep(const char* function, IDruvCaller& transport, const Request& request, BufferWriter& out) {
    LogItem() << toString(request);
    const auto reply = send<Reply>(transport, request);
    LogItem() << toString(reply);
    return reply.Head.byStatus == statusRefused ? refused(function, reply.MessageHeader) : handOn(reply, out);
}

}  // namespace

std::unique_ptr<PermitDescriptor> FamQxiAccessImpl::PreparePermitDescriptor(const PermitRequest& request,
                                                                            const PlatformInfo& platform,
                                                                            bool upgrade) {
    auto descriptor = newDescriptor(parsePermitClassId(request), platform);
    descriptor->DeviceID_JQD = platform.DeviceID_JQD;
    descriptor->DeviceID_ZOV = platform.DeviceID_ZOV;
    if (!upgrade) return descriptor;

    if (!parseUInt(getFeatureIdText(request), descriptor->featureId)) throw QxiException(QxiException::GENERIC);
    const auto& hub = identifiers::famMemoryHubUpgrade;
    if (descriptor->featureId == hub.featureId && platform.DeviceID_JQD == hub.from) descriptor->DeviceID_JQD = hub.to;
    setExpiration(*descriptor, request, scope);
    return descriptor;
}

QXI_STATUS FamQxiAccessImpl::CreatePermit(const PermitDescriptor& descriptor, BufferWriter& m2, bool& m2_1Follows) {
    m2_1Follows = false;
    const auto request =
        permitRequest<WYN_SEND_VEX_QX_CREATE_PERMIT_REQUEST>(VEX_MESSAGE_HEADER::createCommand, descriptor);
    return runStep<WYN_RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST>(__func__, *druvCaller_, request, m2);
}

QXI_STATUS FamQxiAccessImpl::ExchangePermit(const PermitDescriptor& descriptor, BufferWriter& m2, bool& m2_1Follows) {
    m2_1Follows = false;
    const auto request =
        permitRequest<WYN_SEND_VEX_QX_EXCHANGE_PERMIT_REQUEST>(VEX_MESSAGE_HEADER::exchangeCommand, descriptor);
    return runStep<WYN_RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST>(__func__, *druvCaller_, request, m2);
}

QXI_STATUS FamQxiAccessImpl::InstallCreatedPermit(const PermitDescriptor&, const Buffer& m3, BufferWriter& m4,
                                                  bool& shortTransaction) {
    shortTransaction = false;
    const auto request = serverRequest<WYN_SEND_VEX_PS_CREATE_PERMIT_RESPONSE>(m3);
    return runStep<WYN_RECEIVE_VEX_PS_PERMIT_INSTALLED>(__func__, *druvCaller_, request, m4);
}

QXI_STATUS FamQxiAccessImpl::InstallExchangedPermit(const PermitDescriptor&, const Buffer& m3, BufferWriter& m4,
                                                    bool& shortTransaction) {
    shortTransaction = false;
    const auto request = serverRequest<WYN_SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE>(m3);
    return runStep<WYN_RECEIVE_VEX_PS_PERMIT_INSTALLED>(__func__, *druvCaller_, request, m4);
}

QXI_STATUS FamQxiAccessImpl::RecoverPermit(const PermitDescriptor&, BufferWriter& m4) {
    const auto request = commandHeader(VexCommand::PendingMessage);
    LogItem() << "WYN_GENERIC_CMD\n" << toString(request);
    size_t actualSize = 0;
    const auto reply = trySend<WYN_RECEIVE_VEX_PS_PERMIT_INSTALLED>(*druvCaller_, request, &actualSize);
    if (!reply) {
        throw QxiException(actualSize > sizeof *reply ? QxiException::PENDING_MESSAGE_OF_DIFFERENT_CLASS
                                                      : QxiException::DRUV_COMM_FAILED);
    }
    LogItem() << toString(*reply);
    if (reply->Head.byStatus == statusRefused) return refused(__func__, reply->MessageHeader);
    if (reply->MessageHeader.Status != 0) {
        LogItem() << "RecoverPermit() - no pending message found";
        return QXI_STATUS_NOT_FOUND;
    }
    LogItem() << "RecoverPermit() - Pending message found!";
    return handOn(*reply, m4);
}

QXI_STATUS FamQxiAccessImpl::ConfirmPermit(uint16_t, const Buffer& m5) {
    const auto request = serverRequest<WYN_SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE>(m5);
    LogItem() << toString(request);
    const auto reply = send<WYN_VEX_GENERIC_RSP>(*druvCaller_, request);
    LogItem() << dov::toString(reply);
    if (reply.Head.byStatus != 0) return refused(__func__, reply.MessageHeader);
    LogItem(scope, __func__).info() << "Permit installation was successful";
    return QXI_STATUS_SUCCESS;
}

}  // namespace kobr
