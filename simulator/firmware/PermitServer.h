// The permit server at the far end of the proxy.
#pragma once

#include <optional>
#include <string>

#include "simulator/Peers.h"

namespace sim {

// Answers a Firmware's M2, M2.2 and M4 from the message alone, so one server serves every generation and any number of
// transactions. Zeros may follow a message. One that is cut short or altered gets status 2 and a complaint.
class PermitServer : public IServer {
public:
    struct Refusal {
        uint32_t status = 2;
        uint32_t error = 0;
        unsigned after = 0;  // so many more messages are answered first
    };

    Answer answer(const Bytes& message) override;

    std::optional<Refusal> refusal;  // holds until it is reset
    bool containerFirst = false;     // an exchange's M3 has the permit before the authorisation ID

    std::vector<std::string> complaints;  // the first hundred

    uint64_t messageCount = 0;
    bool recordsMessages = false;
    std::vector<Bytes> messages;
};

}  // namespace sim
