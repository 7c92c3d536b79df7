#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "firmware/dumps/MessageViews.h"
#include "firmware/dumps/RecordBlocks.h"

namespace kobr {

// The walks through the messages of a transaction, and the little in which the generations' dumps of them differ.
struct DumpFamily {
    blocks::HeaderForm headers;
    std::string_view lead = {};                // what stands before a title
    std::optional<uint32_t> onlyRefusal = {};  // without it, every reply status but 0 is one

    // M2, whose permit request is the record `payload`: a container, or encrypted data.
    std::string permitRequest(std::string_view title, ByteView reply, VlrId payload) const;
    std::string permitResponse(std::string_view createTitle, std::string_view exchangeTitle,
                               const VEX_SEND_PS_PERMIT_RESPONSE& message) const;
    std::string installedNotice(const RECEIVE_VEX_PS_PERMIT_INSTALLED& message) const;
    std::string confirmation(std::string_view title, ByteView request) const;
    std::string confirmationReply(std::string_view title, const SEND_VEX_MESSAGE_RSP& reply) const;

    Dump begin(std::string_view title) const;
    bool isRefusal(uint32_t status) const { return onlyRefusal ? status == *onlyRefusal : status != 0; }
};

}  // namespace kobr
