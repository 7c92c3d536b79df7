// The records and messages of QX9 to QX12 as text for the log. QX8 and Wul borrow some of the records.
#pragma once

#include <string>

#include "firmware/Capabilities.h"
#include "firmware/VexRecords.h"
#include "firmware/dumps/MessageViews.h"

namespace kobr::qx9 {

std::string toString(const VEX_CMD_HEADER& header);
std::string toString(const VEX_RSP_HEADER& header);
std::string toString(const VEX_MESSAGE_HEADER& header);
std::string toString(const VEX_PERMIT_FEATURES& features);
std::string toString(const SIGMA_S2_MESSAGE& s2);

// These two are Wul's, which calls the first of the features Expiration.
std::string toExpirationString(const VEX_PERMIT_FEATURES& features);
std::string toString(const VEX_CAPABILITY_DESC_CPU_VLR& capability);

std::string toString(const RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST& message);
std::string toString(const RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST& message);
std::string toString(const VEX_SEND_EXCHANGE_GRUM_REQUEST& message);
std::string toString(const VEX_RECEIVE_EXCHANGE_GRUM_RSP& message);
std::string toString(const VEX_SEND_PS_PERMIT_RESPONSE& message);
std::string toString(const RECEIVE_VEX_PS_PERMIT_INSTALLED& message);
std::string toString(const VEX_SEND_PS_PERMIT_INSTALLED_RESPONSE& message);
std::string toString(const SEND_VEX_MESSAGE_RSP& reply);

}  // namespace kobr::qx9
