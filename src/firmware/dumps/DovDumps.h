// The records and messages of Dov and Wul as text for the log. Only status 12 counts as a refusal here.
#pragma once

#include <string>

#include "firmware/Capabilities.h"
#include "firmware/VexRecords.h"
#include "firmware/dumps/MessageViews.h"

namespace kobr::dov {

std::string toString(const WYN_CMD_HEADER& header);
std::string toString(const WYN_RSP_HEADER& header);
std::string toString(const VEX_MESSAGE_HEADER& header);
std::string toString(const VEX_SIGNATURE_VLR& signature);
std::string toString(const VEX_PERMIT_AUTH_ID_VLR& authId);
std::string toString(const VEX_CAPABILITY_CS_FSKU_FEATURE& capability);
std::string toString(const CPU_VEX_CAPABILITY_CS_FSKU_FEATURE& capability);
std::string toString(const VEX_PERMIT_FEATURES& features);

std::string toString(const RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST& message);
std::string toString(const RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST& message);
std::string toString(const VEX_SEND_PS_PERMIT_RESPONSE& message);
std::string toString(const RECEIVE_VEX_PS_PERMIT_INSTALLED& message);
std::string toString(const VEX_SEND_PS_PERMIT_INSTALLED_RESPONSE& message);
std::string toString(const WYN_VEX_GENERIC_RSP& reply);

}  // namespace kobr::dov
