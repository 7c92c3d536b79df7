// The two seams between the simulated platform and the ways that lead to it.
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

using Bytes = std::vector<uint8_t>;

enum class Client : uint32_t { Vex, Wobe, Tarf, Boxu, Zunk };

// What the relay and the device hand a request to.
class IFirmware {
public:
    virtual ~IFirmware() = default;

    // `platform` is the platform type that the relay's header named. The device is told none: it passes 27 (RV7) for
    // the discrete graphics interface and 0 for the hub's.
    virtual Bytes handle(Client client, uint32_t platform, const Bytes& request) = 0;
};

// What the proxy hands a message to.
class IServer {
public:
    struct Answer {
        uint32_t status = 0;  // an ovraStatus; the message counts only with 0
        uint32_t error = 0;   // an ovraError
        Bytes message = {};
    };

    virtual ~IServer() = default;

    virtual Answer answer(const Bytes& message) = 0;
};

}  // namespace sim
