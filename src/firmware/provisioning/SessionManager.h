#pragma once

#include <cstdint>
#include <string>

#include "firmware/ICertificateReader.h"
#include "firmware/QxiStatus.h"
#include "firmware/StatusTexts.h"
#include "firmware/provisioning/GrumRecords.h"
#include "firmware/provisioning/SigmaVersion.h"
#include "transport/IDruvCaller.h"

namespace kobr {

struct GrumState {
    QXI_STATUS status;  // one of the five QXI_STATUS_OVRA_ values
    uint32_t groupId;
};

// How often a busy firmware is asked again, and how long to sleep before each time.
struct Polling {
    uint32_t tries;
    uint32_t seconds;
};
inline constexpr Polling slowPolling{3, 25};
inline constexpr Polling fastPolling{60, 5};

// The firmware's session manager, spoken to in one Sigma version. A failed exchange or a refusal in the reply's VEX
// status throws QxiException, and a short reply BufferReaderException.
class SessionManager {
public:
    // `messageSet` is the generation whose status texts the log shows.
    SessionManager(IDruvCaller& transport, const SigmaVersion& version, qxi::MessageSet messageSet)
        : transport_(transport), version_(version), messageSet_(messageSet) {}

    // The first state that is not busy, or the last one when the tries are used up.
    GrumState waitForProvisioningStatus(Polling polling) const;

    // Reads the group's files and sends them. Returns the session manager's status, which is 0 when it took them.
    uint32_t sendGrumCertificates(ICertificateReader& reader, uint32_t groupId) const;

private:
    GrumState querySigmaProvisioningStatus() const;
    QXI_STATUS decodeGrumStateResponse(const GRUM_STATUS_RESPONSE& response) const;
    void dumpGrumStateResponse(const GRUM_STATUS_RESPONSE& response) const;
    uint32_t sendProvisioningCommand(ByteView request) const;
    Buffer exchange(ByteView request) const;

    template <typename Status>
    std::string text(uint32_t value) const {
        return toText(static_cast<Status>(value), messageSet_);
    }

    IDruvCaller& transport_;
    const SigmaVersion& version_;
    qxi::MessageSet messageSet_;
};

}  // namespace kobr
