// The least that the same exchanges can cost: no locks, no detection, no configuration, no checks and no log.
#pragma once

#include <winsock2.h>

#include <thread>

#include "bench/win32/Transcript.h"

namespace bench {

class Floor {
public:
    Floor();
    ~Floor() { WSACleanup(); }

    // Sends the requests to the simulator, and throws unless the recorded replies come back.
    void replay(const Transcript& transcript, sim::Way way);

private:
    test::Bytes overRelay(const test::Bytes& request);
    test::Bytes overDevice(sim::Client client, const test::Bytes& request);
    test::Bytes toServer(const test::Bytes& request);

    sim::Attachment attachment_;
    test::Module proxy_ = test::load(L"ovraProxy.dll");
    kobr::Handle event_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    test::Message message_;
    test::Bytes buffer_ = test::Bytes(16384);
};

// One connection on the loopback interface, one request and one reply, with nothing behind it but a thread.
class BareLoopback {
public:
    explicit BareLoopback(const Transcript::Exchange& exchange);
    ~BareLoopback();

    void exchange();

private:
    Transcript::Exchange exchange_;
    test::Bytes buffer_ = test::Bytes(16384);
    SOCKET listener_;
    uint16_t port_;
    std::thread peer_;
};

}  // namespace bench
