#include "client/TransactionSteps.h"

#include "QxiAccess/IQxiAccess.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/Singleton.h"
#include "client/HostRecords.h"

using kobr::Buffer;
using kobr::IQxiAccess;

namespace {

// The firmware never writes into the caller's buffer, which therefore survives a step that fails half-way.
struct Output {
    Buffer block{OVRA_MESSAGE_CAPACITY};
    kobr::BufferWriter writer{block};
};

IQxiAccess& begin(const char* step) {
    LogItem(step).info() << "called.";
    return *Singleton<IQxiAccess>::getInstance();
}

void report(const PermitOrder& order, int step) {
    if (order.callback) order.callback(step);
}

uint16_t classOf(const PermitOrder& order) {
    return order.descriptor.permitClassInfo.classId;
}

ovraStatus fail(const char* step, const char* text, QXI_STATUS status) {
    LogItem(step).error() << text << NumberMode::Hex << status << ". Status: STATUS_ERROR.";
    return STATUS_ERROR;
}

}  // namespace

ovraStatus PrepareM2(ovraMessageBuffer& message, const PermitOrder& order, TransactionType type, bool& m2_1Follows) {
    IQxiAccess& access = begin(__func__);
    const kobr::VexTimeStamp now = kobr::currentTimeStamp();
    const M1Request request = {
        .seconds = now.Seconds,
        .microseconds = now.FractionOfSeconds,
        .permitId = order.descriptor.permitId,
        .classId = classOf(order),
        .deletionPeriod = order.descriptor.deletionPeriod,
        .featureFlags = order.descriptor.featureFlags,
        .period = order.descriptor.period,
    };
    const Buffer capabilityCopy(bytesOf(order.capability));
    kobr::BufferReader capability(capabilityCopy);
    Output m2;

    report(order, OVRA_STEP_M1_TO_FIRMWARE);
    const QXI_STATUS status = type == TransactionType::Create
                                  ? access.CreatePermit(request, capability, m2.writer, m2_1Follows)
                                  : access.ExchangePermit(request, capability, m2.writer, m2_1Follows);
    if (status != QXI_STATUS_SUCCESS) return fail(__func__, "Permit install failure: M1 QXI error ", status);

    report(order, OVRA_STEP_M1_ACCEPTED);
    storeMessage(message, m2.writer.written());
    report(order, OVRA_STEP_M2_READY);
    return STATUS_OK;
}

ovraStatus HandleRecovery(ovraMessageBuffer& message, const PermitOrder& order) {
    IQxiAccess& access = begin(__func__);
    Output m4;

    const QXI_STATUS status = access.RecoverPermit(classOf(order), order.capability.size, m4.writer);
    if (status != QXI_STATUS_SUCCESS) {
        return fail(__func__, "Permit recovery failure: M3 QXI error, qxiStatus=", status);
    }

    storeMessage(message, m4.writer.written());
    report(order, OVRA_STEP_M4_READY);
    return STATUS_OK;
}

ovraStatus HandleM2_1(ovraMessageBuffer& message, const PermitOrder& order) {
    IQxiAccess& access = begin(__func__);
    report(order, OVRA_STEP_M2_1_RECEIVED);
    const Buffer m2_1(messageIn(message));
    Output m2_2;

    const QXI_STATUS status = access.ExchangeGrum(classOf(order), m2_1, m2_2.writer);
    if (status != QXI_STATUS_SUCCESS) {
        fail(__func__, "Permit install failure: M2.1 QXI error, qxiStatus=", status);
        return status == QXI_STATUS_GRUM_SIG_REVOKED ? STATUS_GRUM_SIG_REVOKED : STATUS_ERROR;
    }

    storeMessage(message, m2_2.writer.written());
    report(order, OVRA_STEP_M2_2_READY);
    return STATUS_OK;
}

ovraStatus HandleM3(ovraMessageBuffer& message, const PermitOrder& order, TransactionType type,
                    bool& shortTransaction) {
    LogItem(__func__).info() << "called. reqType=" << static_cast<int32_t>(type);
    IQxiAccess& access = *Singleton<IQxiAccess>::getInstance();
    report(order, OVRA_STEP_M3_RECEIVED);
    const Buffer m3(messageIn(message));
    Output m4;

    report(order, OVRA_STEP_M3_TO_FIRMWARE);
    const uint16_t size = order.capability.size;
    const QXI_STATUS status =
        type == TransactionType::Create
            ? access.InstallCreatedPermit(classOf(order), size, m3, m4.writer, shortTransaction)
            : access.InstallExchangedPermit(classOf(order), size, m3, m4.writer, shortTransaction);
    if (status != QXI_STATUS_SUCCESS) return fail(__func__, "Permit install failure: M3 QXI error, qxiStatus=", status);
    if (shortTransaction) {
        LogItem(__func__) << "Permit successfully installed. This was a short transaction - returning STATUS_OK";
        return STATUS_OK;
    }

    report(order, OVRA_STEP_M3_INSTALLED);
    storeMessage(message, m4.writer.written());
    report(order, OVRA_STEP_M4_READY);
    return STATUS_OK;
}

QXI_STATUS HandleM5(const ovraMessageBuffer& message, const PermitOrder& order) {
    IQxiAccess& access = begin(__func__);
    report(order, OVRA_STEP_M5_RECEIVED);
    const Buffer m5(messageIn(message));
    report(order, OVRA_STEP_M5_TO_FIRMWARE);
    return access.ConfirmPermit(classOf(order), m5);
}
