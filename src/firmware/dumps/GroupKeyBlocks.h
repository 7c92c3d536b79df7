// The messages of the group-key exchange, which QX8 and its successors dump alike. No message is refused here: its dump
// ends early when its headers are not all there, a field that is cut off has no value, and data of a claimed length end
// with the message at the latest.
#pragma once

#include "firmware/dumps/Dump.h"
#include "firmware/dumps/MessageViews.h"

namespace kobr::blocks {

void sigmaS2(Dump& dump, const SIGMA_S2_MESSAGE& s2);
void groupKeyRequest(Dump& dump, ByteView request);
void groupKeyReply(Dump& dump, ByteView reply);

}  // namespace kobr::blocks
