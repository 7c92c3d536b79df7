#pragma once

#include <cstdint>

namespace sim {

// The registration of ovraRelay.exe, which stands beside this program, as the service "SocketDruvServer". It replaces
// whatever is registered under that name, so it is not for a machine that has the real relay.
//
// Each operation works from any state, also from what a killed process left behind, has taken effect when it returns,
// and throws std::system_error when it cannot.
class RelayService {
public:
    RelayService() = default;
    ~RelayService();  // removes it
    RelayService(const RelayService&) = delete;
    RelayService& operator=(const RelayService&) = delete;

    // Leaves the service registered and stopped, with its name under the relay's registry key.
    void install();

    // Whoever starts the service, it picks a free port and writes "SocketPort" before it reports that it runs. So a
    // test that wants to spoil that value does so after the start.
    void start();
    void stop();

    // Leaves neither the service nor the registry key.
    void remove();

    bool running() const;
    uint16_t port() const;  // as the registry gives it, or 0
};

}  // namespace sim
