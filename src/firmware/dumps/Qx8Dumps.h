// The records and messages of QX8 as text for the log. Its command and reply headers read as those of QX9.
#pragma once

#include <string>

#include "firmware/Capabilities.h"
#include "firmware/VexRecords.h"
#include "firmware/dumps/MessageViews.h"

namespace kobr::qx8 {

std::string toString(const VEX_MESSAGE_HEADER& header);
std::string toString(const PINFO& info);
std::string toString(const CPUC_FUSE_OVR_MAP& map);
std::string toString(const VEX_CAPABILITY_DESC_WYN_VLR& capability);
std::string toString(const VEX_CAPABILITY_DESC_CPU_VLR& capability);
std::string toString(const VEX_PERMIT_FEATURES& features);

std::string toString(const RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST& message);
std::string toString(const RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST& message);
std::string toString(const SEND_VEX_QX_EXCHANGE_GRUM_REQUEST& message);
std::string toString(const RECEIVE_VEX_QX_EXCHANGE_GRUM_REQUEST& message);
std::string toString(const VEX_SEND_PS_PERMIT_RESPONSE& message);
std::string toString(const RECEIVE_VEX_PS_PERMIT_INSTALLED& message);
std::string toString(const VEX_SEND_PS_PERMIT_INSTALLED_RESPONSE& message);
std::string toString(const SEND_VEX_MESSAGE_RSP& reply);

}  // namespace kobr::qx8
