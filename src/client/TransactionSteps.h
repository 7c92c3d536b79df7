// The firmware's side of each step of a permit transaction, shared by the direct and the indirect installation:
//
//     M1 -> firmware -> M2 -> server [-> M2.1 -> firmware -> M2.2 -> server] -> M3 -> firmware -> M4 -> server -> M5
//
// A step uses the published firmware access, takes its input from `message`, leaves its output there, and tells the
// callback, if there is one. When it fails, `message` stays as it was. Exceptions pass to the caller.
#pragma once

#include <cstdint>

#include "firmware/QxiStatus.h"
#include "ovra/ovraClient.h"

enum class TransactionType : uint32_t { Create = 0, Exchange = 1, Recovery = 3 };

// What the host passes with every step of one transaction.
struct PermitOrder {
    const ovraPermitInfoDescriptor& descriptor;
    const ovraBinary& capability;
    ovraProgressCallback callback;
};

ovraStatus PrepareM2(ovraMessageBuffer& message, const PermitOrder& order, TransactionType type, bool& m2_1Follows);

// Fetches the M4 of an interrupted transaction.
ovraStatus HandleRecovery(ovraMessageBuffer& message, const PermitOrder& order);

ovraStatus HandleM2_1(ovraMessageBuffer& message, const PermitOrder& order);

// After a short transaction there is no M4, and `message` still holds M3.
ovraStatus HandleM3(ovraMessageBuffer& message, const PermitOrder& order, TransactionType type, bool& shortTransaction);

// Logs no failure of its own.
QXI_STATUS HandleM5(const ovraMessageBuffer& message, const PermitOrder& order);
