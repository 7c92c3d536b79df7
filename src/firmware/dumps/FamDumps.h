// The records and messages of the reduced interface as text for the log. Their layouts are fixed, so these dumps ignore
// what the record headers claim and refuse nothing. The reply to M5 reads as that of Dov.
#pragma once

#include <string>

#include "firmware/FamRecords.h"

namespace kobr::fam {

std::string toString(const WYN_CMD_HEADER& header);
std::string toString(const VEX_CAPABILITY_CS_FSKU_FEATURE& capability);
std::string toString(const VEX_PERMIT_CONTAINER& container);
std::string toString(const VEX_PERMIT_AUTH_ID_VLR& authId);

std::string toString(const WYN_SEND_VEX_QX_CREATE_PERMIT_REQUEST& request);
std::string toString(const WYN_SEND_VEX_QX_EXCHANGE_PERMIT_REQUEST& request);
std::string toString(const WYN_RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST& reply);
std::string toString(const WYN_RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST& reply);
std::string toString(const WYN_SEND_VEX_PS_CREATE_PERMIT_RESPONSE& request);
std::string toString(const WYN_SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE& request);
std::string toString(const WYN_RECEIVE_VEX_PS_PERMIT_INSTALLED& reply);
std::string toString(const WYN_SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE& request);

}  // namespace kobr::fam
