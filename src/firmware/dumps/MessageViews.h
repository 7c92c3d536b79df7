// The messages of a transaction as the dumps take them. A `request` is a whole command with its header, and a `reply` a
// whole reply with its header and status. None of them owns its bytes.
//
// Nothing else checks the structure of these messages: a dump throws BufferReaderException when one ends before a
// record that it must have, so it has to be made at every log level. Only the dumps of the group-key exchange never do.
#pragma once

#include <cstddef>

#include "SupportCore/Buffer.h"

namespace kobr {

// M2. Like M4, it is dumped only up to its message header when the status of the reply is a refusal.
struct RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST {
    ByteView reply;
};
struct RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST {
    ByteView reply;
};

// M2.1.
struct SEND_VEX_QX_EXCHANGE_GRUM_REQUEST {
    ByteView request;
};
using VEX_SEND_EXCHANGE_GRUM_REQUEST = SEND_VEX_QX_EXCHANGE_GRUM_REQUEST;

// The key-agreement record of M2.1.
struct SIGMA_S2_MESSAGE {
    ByteView bytes;  // from its start to the end of the message
    size_t length;   // as the message claims it
};

// M2.2.
struct RECEIVE_VEX_QX_EXCHANGE_GRUM_REQUEST {
    ByteView reply;
};
using VEX_RECEIVE_EXCHANGE_GRUM_RSP = RECEIVE_VEX_QX_EXCHANGE_GRUM_REQUEST;

// M3, whose records may come in any order.
struct VEX_SEND_PS_PERMIT_RESPONSE {
    ByteView request;
    bool created;  // or else exchanged
};

// M4.
struct RECEIVE_VEX_PS_PERMIT_INSTALLED {
    ByteView reply;
    bool shortTransaction = false;  // the message header is all that there is
    bool recovery = false;          // so it is too, when the header's status says that nothing is pending
};

// M5.
struct VEX_SEND_PS_PERMIT_INSTALLED_RESPONSE {
    ByteView request;
};

}  // namespace kobr
